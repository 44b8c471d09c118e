// The module list across the line between 32-bit and 64-bit processes, with
// the test target built at both sizes. This program is built at both sizes
// too: the 64-bit one lists a 32-bit target's modules and a 64-bit one's; the
// 32-bit one, run in a 64-bit prefix by the 64-bit suite, says why a 64-bit
// target shows none, and still acts on it. Where the emulator differs from
// Windows, a test below names the difference.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/RunningVantor.h"
#include "common/TargetProcess.h"
#include "common/TemporaryFolder.h"
#include "control/CommandFixture.h"
#include "fakes/FakePlatform.h"
#include "monitor/ModuleRowText.h"
#include "monitor/ProcessRowText.h"
#include "monitor/Toolhelp.h"
#include "scheduler/Cron.h"

namespace {

const bool kSixtyFourBitBuild = sizeof(void*) == 8;
// What the system's snapshot gives for both usage counts on the NT-family systems.
const char kNtUsageCount[] = "65535";

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// Whether this program runs on 64-bit Windows (or in a 64-bit prefix).
bool SixtyFourBitSystem() {
  BOOL wow64 = FALSE;
  return kSixtyFourBitBuild || (IsWow64Process(GetCurrentProcess(), &wow64) && wow64);
}

// SizeOfImage from the headers of the program file, at either size.
DWORD ImageSizeOnDisk(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  IMAGE_DOS_HEADER dos{};
  file.read(reinterpret_cast<char*>(&dos), sizeof(dos));
  file.seekg(dos.e_lfanew + 4 + sizeof(IMAGE_FILE_HEADER));
  WORD magic = 0;
  file.read(reinterpret_cast<char*>(&magic), sizeof(magic));
  file.seekg(dos.e_lfanew + 4 + sizeof(IMAGE_FILE_HEADER));
  if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    IMAGE_OPTIONAL_HEADER64 optional{};
    file.read(reinterpret_cast<char*>(&optional), sizeof(optional));
    return optional.SizeOfImage;
  }
  IMAGE_OPTIONAL_HEADER32 optional{};
  file.read(reinterpret_cast<char*>(&optional), sizeof(optional));
  return optional.SizeOfImage;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

class CrossingTest : public CommandTest {
 protected:
  ui::ListItem ModuleCaptioned(const std::string& caption) {
    for (int i = 0; i < form.ListView2->Count(); ++i)
      if (lstrcmpiA(form.ListView2->Item(i).Caption().c_str(), caption.c_str()) == 0) return form.ListView2->Item(i);
    return ui::ListItem();
  }
  // Starts the target of that file name; nullptr where it cannot start.
  std::unique_ptr<TargetProcess> Start(const std::string& program) {
    try {
      return std::make_unique<TargetProcess>("crossing", "", program);
    } catch (const std::exception&) {
      return nullptr;
    }
  }

  // The target's own module, its size as its file gives it, the counts the
  // system gives, and nothing said beside its name on the divider.
  void ExpectListed(const TargetProcess& target, const std::string& program) {
    ASSERT_NO_FATAL_FAILURE(Select(target.Pid()));
    EXPECT_EQ(form.Panel3->Caption(), RowOf(target.Pid()).SubItem(kFullNameSubItem));
    ui::ListItem own = ModuleCaptioned(program);
    ASSERT_TRUE(own) << program << " among " << form.ListView2->Count() << " modules";
    EXPECT_EQ(FileName(own.SubItem(kPathSubItem)), program);
    const std::string size = own.SubItem(kSizeSubItem);
    std::string digits;
    for (char c : size)
      if (c >= '0' && c <= '9') digits += c;
    EXPECT_EQ(digits, std::to_string(ImageSizeOnDisk(TargetProcess::ExecutablePath(program))));
    EXPECT_EQ(own.SubItem(kGlobalCountSubItem), kNtUsageCount);
    EXPECT_EQ(own.SubItem(kProcessCountSubItem), kNtUsageCount);
    EXPECT_TRUE(ModuleCaptioned("kernel32.dll"));
  }
};

TEST_F(CrossingTest, ATargetOfTheProgramsOwnSizeHasItsModulesListed) {
  auto target = Start("VantorTarget.exe");
  ASSERT_TRUE(target);
  ExpectListed(*target, "VantorTarget.exe");
}

TEST_F(CrossingTest, The64BitBuildListsA32BitTargetsOwn32BitModules) {
  if (!kSixtyFourBitBuild) GTEST_SKIP() << "the 32-bit build's own size";
  auto target = Start("VantorTarget32.exe");
  ASSERT_TRUE(target);
  ExpectListed(*target, "VantorTarget32.exe");
  // Its 32-bit modules, as a 32-bit Vantor lists them: none of the 64-bit
  // ones that Windows loads into a 32-bit process to run it.
  for (const char* sixtyFourBit : {"wow64.dll", "wow64win.dll", "wow64cpu.dll"})
    EXPECT_FALSE(ModuleCaptioned(sixtyFourBit)) << sixtyFourBit;
  // Windows reports the 32-bit ntdll.dll as in system32 to a 32-bit program
  // too; the 64-bit one would be a second.
  int ntdlls = 0;
  for (int i = 0; i < form.ListView2->Count(); ++i)
    ntdlls += lstrcmpiA(form.ListView2->Item(i).Caption().c_str(), "ntdll.dll") == 0;
  EXPECT_EQ(ntdlls, 1);
}

// Windows lists a 32-bit process's modules to a 64-bit program's snapshot
// (TH32CS_SNAPMODULE32); this emulator fails it with 998, with the flag or
// without, and fails the flag alone with 120 (not implemented); a 32-bit
// program's snapshot of a 64-bit process fails with 998 here where Windows
// gives 299. The lists above come through the process-status calls there.
TEST_F(CrossingTest, UnderWineASnapshotAcrossTheLineFails) {
  if (!UnderWine()) GTEST_SKIP() << "the emulator's difference";
  if (!SixtyFourBitSystem()) GTEST_SKIP() << "the 32-bit prefix runs no 64-bit target";
  auto target = Start(kSixtyFourBitBuild ? "VantorTarget32.exe" : "VantorTarget64.exe");
  ASSERT_TRUE(target);
  struct Case {
    DWORD flags;
    DWORD error;
  };
  const std::vector<Case> cases = kSixtyFourBitBuild
                                      ? std::vector<Case>{{TH32CS_SNAPMODULE, ERROR_NOACCESS},
                                                          {TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, ERROR_NOACCESS},
                                                          {TH32CS_SNAPMODULE32, ERROR_CALL_NOT_IMPLEMENTED}}
                                      : std::vector<Case>{{TH32CS_SNAPMODULE, ERROR_NOACCESS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    HANDLE snapshot = CreateToolhelp32Snapshot(c.flags, target->Pid());
    const DWORD error = GetLastError();
    if (snapshot != INVALID_HANDLE_VALUE) CloseHandle(snapshot);
    EXPECT_EQ(snapshot, INVALID_HANDLE_VALUE);
    EXPECT_EQ(error, c.error);
  }
}

// The 32-bit program in a 64-bit prefix, as on 64-bit Windows.
class ThirtyTwoBitOnA64BitTarget : public CrossingTest {
 protected:
  void SetUp() override {
    if (kSixtyFourBitBuild) GTEST_SKIP() << "the 64-bit build reads a 64-bit target's modules";
    target = Start("VantorTarget64.exe");
    if (!target)
      GTEST_SKIP()
          << "a 64-bit target starts only in a 64-bit prefix: the 64-bit suite runs these with the 32-bit build";
    CrossingTest::SetUp();
  }
  std::unique_ptr<TargetProcess> target;
};

TEST_F(ThirtyTwoBitOnA64BitTarget, TheDividerAndTheReportSayWhyThereAreNoModules) {
  ASSERT_NO_FATAL_FAILURE(Select(target->Pid()));
  EXPECT_EQ(form.ListView2->Count(), 0);
  const std::string fullName = RowOf(target->Pid()).SubItem(kFullNameSubItem);
  EXPECT_EQ(FileName(fullName), "VantorTarget64.exe") << "the Full Name column";
  const std::string caption = form.Panel3->Caption();
  EXPECT_EQ(caption.rfind(fullName, 0), 0u) << caption;
  EXPECT_NE(caption.find("64-bit process"), std::string::npos) << caption;
  EXPECT_NE(caption.find("64-bit Vantor"), std::string::npos) << caption;
  // What the module report takes as the process it describes.
  EXPECT_EQ(form.Monitor().modules.FullName(), caption);
}

TEST_F(ThirtyTwoBitOnA64BitTarget, KillPriorityAndWindowCommandsStillAct) {
  ASSERT_NO_FATAL_FAILURE(Select(target->Pid()));
  form.rgPriority->ClickItem(1);  // "High"
  EXPECT_EQ(GetPriorityClass(target->Handle()), static_cast<DWORD>(HIGH_PRIORITY_CLASS));
  form.bHide->Click();
  EXPECT_FALSE(IsWindowVisible(target->Window()));
  form.bShow->Click();
  EXPECT_TRUE(IsWindowVisible(target->Window()));
  form.bKill->Click();
  EXPECT_TRUE(target->WaitForExit(5000));
}

TEST_F(ThirtyTwoBitOnA64BitTarget, AScheduledKillEndsIt) {
  TemporaryFolder folder{"vantor-crossing"};
  const std::string schedule = folder.Path() + "\\CROSSING.sch";
  std::ofstream(schedule, std::ios::binary) << "KILL * 10 5 * * VANTORTARGET64.EXE\r\n";
  auto clock = std::make_unique<FakeClock>();
  FakeClock* time = clock.get();
  TForm1 scheduled{nullptr, Win32CronPlatform(std::move(clock)), schedule};
  scheduled.DoCreate();
  time->Set(10, 4, 59, 990);
  scheduled.Scheduler().ScheduleNext();
  time->Set(10, 5, 0, 30);
  scheduled.CronEvent(nullptr);
  EXPECT_TRUE(target->WaitForExit(5000));
  DeleteFileA(schedule.c_str());
}

// A copy of the other size beside the same schedule: one lock for both, so
// that exactly one carries the schedule out and the other takes over.
TEST(ScheduleAcrossSizes, OneLockForBothAndTheOtherTakesOver) {
  // The other build's Vantor.exe, in its folder beside this build's.
  const std::string tests = TargetProcess::ExecutablePath("");
  const std::string other = tests + "..\\" + (kSixtyFourBitBuild ? "win32" : "win64") + "\\Vantor.exe";
  if (GetFileAttributesA(other.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no other build at " << other;
  if (!SixtyFourBitSystem()) GTEST_SKIP() << "the 32-bit prefix runs no 64-bit program";
  const TemporaryFolder folder("vantor-sizes");
  const std::string program = folder.Path() + "\\Vantor.exe";
  ASSERT_TRUE(CopyFileA(other.c_str(), program.c_str(), FALSE));
  auto first = std::make_unique<RunningVantor>(program);
  ASSERT_TRUE(first->MainWindowOnce([](HWND) { return true; })) << "the other build did not start";

  // This build's scheduler beside the same file only watches.
  Cron watching(nullptr, Win32CronPlatform(std::make_unique<FakeClock>()), folder.Path() + "\\Vantor.sch");
  Cron* cron = &watching;
  EXPECT_FALSE(cron->CarriesOutSchedule());
  bool tookOver = false;
  cron->OnTakeOver = [&] { tookOver = true; };
  cron->Start([](ui::Object*) {});

  // The other ends however it ends, and this one takes over within seconds.
  first.reset();
  const DWORD start = GetTickCount();
  while (!tookOver && GetTickCount() - start < 10000) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(20);
  }
  EXPECT_TRUE(tookOver);
  EXPECT_TRUE(cron->CarriesOutSchedule());

  // And a copy of the other size started now only watches, and says so.
  RunningVantor second(program);
  EXPECT_TRUE(second.WindowTitled("Vantor (schedule carried out by another copy)", 5000));
  EXPECT_TRUE(TargetProcess::FindTitledWindow(second.Pid(), "Vantor") == nullptr);
}

// A module snapshot that fails with ERROR_BAD_LENGTH, as the system documents
// for a module list that changes while it is read, is taken again.
int badLengthsLeft = 0;
HANDLE WINAPI ChangingSnapshot(DWORD flags, DWORD processId) {
  if ((flags & (TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32)) && badLengthsLeft > 0) {
    --badLengthsLeft;
    SetLastError(ERROR_BAD_LENGTH);
    return INVALID_HANDLE_VALUE;
  }
  return CreateToolhelp32Snapshot(flags, processId);
}

struct ChangingLibrary : ToolhelpLibrary {
  FARPROC Function(HMODULE module, const char* name) const override {
    if (std::string(name) == "CreateToolhelp32Snapshot")
      return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&ChangingSnapshot));
    return ToolhelpLibrary::Function(module, name);
  }
};

class BadLengthTest : public CrossingTest {
 protected:
  void SetUp() override {
    SetToolhelpLibrary(&library);
    ASSERT_TRUE(BindToolhelp());
    CrossingTest::SetUp();
  }
  void TearDown() override {
    SetToolhelpLibrary(nullptr);
    ASSERT_TRUE(BindToolhelp());
  }
  ChangingLibrary library;
};

TEST_F(BadLengthTest, AFewTimesIsRetakenAndListsTheModules) {
  auto target = Start("VantorTarget.exe");
  ASSERT_TRUE(target);
  badLengthsLeft = 2;
  ASSERT_NO_FATAL_FAILURE(Select(target->Pid()));
  EXPECT_EQ(badLengthsLeft, 0);
  EXPECT_EQ(ModuleCaptioned("VantorTarget.exe").SubItem(kGlobalCountSubItem), kNtUsageCount);
  EXPECT_EQ(form.Panel3->Caption(), RowOf(target->Pid()).SubItem(kFullNameSubItem));
}

TEST_F(BadLengthTest, ASnapshotThatKeepsFailingGivesWayToTheProcessStatusCalls) {
  auto target = Start("VantorTarget.exe");
  ASSERT_TRUE(target);
  badLengthsLeft = 100;
  ASSERT_NO_FATAL_FAILURE(Select(target->Pid()));
  EXPECT_GE(badLengthsLeft, 90) << "a few times, not for ever";
  ExpectListed(*target, "VantorTarget.exe");
}

}  // namespace
