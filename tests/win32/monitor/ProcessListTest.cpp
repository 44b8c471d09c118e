// The process list against real processes, and the tool-help binding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <string>
#include <vector>

#include "common/Dialogs.h"
#include "common/TargetProcess.h"
#include "app/Form1.h"
#include "common/TemporaryFolder.h"
#include "monitor/FullName.h"
#include "monitor/ProcessRowText.h"
#include "monitor/Toolhelp.h"
#include "monitor/Win32ProcessImages.h"
#include "scheduler/CopiedProgram.h"
#include "ui/Application.h"

namespace {

// Finds a row by its data value, which holds the process identifier, so the lookup does not depend
// on the column texts or the row order. When no row matches, it returns an empty item that tests
// as false, which the tests use to assert absence as well as presence.
ui::ListItem RowOf(ui::ListView* list, DWORD pid) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Item(i).Data() == pid) return list->Item(i);
  return ui::ListItem();
}

class ProcessListTest : public ::testing::Test {
 protected:
  // Creation goes through DoCreate, so every test starts from a form that has run its start-up
  // code. A target that a test starts afterwards is not listed until that test refreshes.
  void SetUp() override { form.DoCreate(); }
  TForm1 form{nullptr};
};

TEST_F(ProcessListTest, TargetRowShowsItsNameAndIdentifiers) {
  // The target has to run before the refresh, because the list shows the processes that existed
  // when the snapshot was taken.
  TargetProcess target("process list row");
  form.RefreshProcessList();
  ui::ListItem row = RowOf(form.ListView1, target.Pid());
  ASSERT_TRUE(row);
  EXPECT_EQ(row.Caption(), "VANTORTARGET.EXE");
  EXPECT_EQ(row.SubItem(kProcessIdSubItem), HexText(target.Pid()));
  EXPECT_EQ(row.SubItemCount(), 4);
  std::string fullName = row.SubItem(kFullNameSubItem);
  EXPECT_NE(fullName.find("VantorTarget.exe"), std::string::npos) << fullName;
  // The data value is the process identifier, whatever the columns show.
  EXPECT_EQ(row.Data(), target.Pid());
}

// The emulator's snapshot, like the NT family's, names the executable without its folder.
TEST_F(ProcessListTest, AProgramInAFolderOfItsOwnShowsThatFolderAsItsFullName) {
  const TemporaryFolder folder("vantor-full-name");
  const std::string path = folder / "VFullName.exe";
  {
    CopiedProgram program(TargetProcess::ExecutablePath(), path, "--no-window full name");
    // SendMessage returns only after the click has been handled, so the rows can be read at once,
    // without pumping messages.
    SendMessageA(form.bSingle->Handle(), BM_CLICK, 0, 0);
    ui::ListItem row = RowOf(form.ListView1, program.Pid());
    ASSERT_TRUE(row);
    EXPECT_EQ(row.Caption(), "VFULLNAME.EXE") << "the name stays the snapshot's";
    // The comparison ignores case, because Windows paths do, and the system may report a path in
    // other letters than those used to create it.
    EXPECT_EQ(lstrcmpiA(row.SubItem(kFullNameSubItem).c_str(), path.c_str()), 0) << row.SubItem(kFullNameSubItem);
    row.SetSelected(true);
    EXPECT_EQ(form.Panel3->Caption(), row.SubItem(kFullNameSubItem)) << "the divider shows it";

    SendMessageA(form.bSingle->Handle(), BM_CLICK, 0, 0);
    // The row is looked up again because the refresh may have moved or rebuilt it.
    row = RowOf(form.ListView1, program.Pid());
    ASSERT_TRUE(row);
    EXPECT_EQ(lstrcmpiA(row.SubItem(kFullNameSubItem).c_str(), path.c_str()), 0) << "kept from the last refresh";
  }
}

// A path longer than the classic limit of 260 characters, asked of a stand-in
// that answers as the system does: the emulator starts no program from such
// a folder (error 2, with the "\\?\" prefix or without).
TEST(ImagePathTest, APathLongerThanTheClassicLimitIsAskedWithRoomForIt) {
  const struct {
    size_t length;
    int asks;  // how often the query is made
  } cases[] = {{12, 1}, {MAX_PATH - 1, 1}, {MAX_PATH, 1}, {MAX_PATH + 1, 2}, {400, 2}, {32767, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string path = "C:\\" + std::string(c.length - 3, 'l');
    int asks = 0;
    const std::optional<std::string> asked = AskImagePath([&](char* name, unsigned long& size) {
      ++asks;
      if (size < path.size() + 1) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
      }
      lstrcpynA(name, path.c_str(), static_cast<int>(size));
      size = static_cast<unsigned long>(path.size());
      return true;
    });
    ASSERT_TRUE(asked);
    EXPECT_EQ(*asked, path);
    EXPECT_EQ(asks, c.asks);
  }
  // A process that will not tell, or tells nothing.
  EXPECT_FALSE(AskImagePath([](char*, unsigned long&) { return false; }));
  EXPECT_FALSE(AskImagePath([](char*, unsigned long& size) {
    size = 0;
    return true;
  }));
}

TEST_F(ProcessListTest, AProcessThatCannotBeOpenedKeepsTheSnapshotsText) {
  // The idle process may not be opened; an identifier far above those in
  // use belongs to no process (one just ended is not enough: the emulator
  // still opens it for a while).
  DWORD unused = 0;
  WalkProcesses([&](const PROCESSENTRY32W& entry) { unused = std::max<DWORD>(unused, entry.th32ProcessID); });
  unused = (unused + 0x100000) & ~DWORD{3};
  const Win32ProcessImages system;
  FullNames fullNames(system);
  for (DWORD pid : {DWORD{0}, unused}) {
    SCOPED_TRACE(pid);
    EXPECT_FALSE(system.CreationTime(pid));
    EXPECT_EQ(fullNames.FullName(pid, "VantorTarget.exe"), "VantorTarget.exe");
  }
  // This program itself can be opened.
  EXPECT_TRUE(system.CreationTime(GetCurrentProcessId()));
  const std::string own = fullNames.FullName(GetCurrentProcessId(), "win32_monitor_tests.exe");
  EXPECT_TRUE(HasFolder(own)) << own;
}

TEST_F(ProcessListTest, SelectionFollowsTheProcessAcrossARefresh) {
  // Held by pointer so that the process can be ended in the middle of the test while the form
  // lives on.
  auto target = std::make_unique<TargetProcess>("selected target");
  form.RefreshProcessList();
  ui::ListItem row = RowOf(form.ListView1, target->Pid());
  ASSERT_TRUE(row);
  row.SetSelected(true);

  form.RefreshProcessList();
  ASSERT_EQ(form.ListView1->SelectedCount(), 1);
  EXPECT_EQ(form.ListView1->Selected().Data(), target->Pid());

  target.reset();  // ends the process
  form.RefreshProcessList();
  // Once its process is gone, the selection must not pass to whichever row now stands in its
  // place.
  EXPECT_EQ(form.ListView1->SelectedCount(), 0);
}

TEST_F(ProcessListTest, NoSelectionStaysNone) {
  ASSERT_EQ(form.ListView1->SelectedCount(), 0);
  form.RefreshProcessList();
  EXPECT_EQ(form.ListView1->SelectedCount(), 0);
}

// The interval is the number of seconds times 1000 plus 10 milliseconds, so 5 gives 5010. The
// extra 10 keeps the interval above zero for 0. Negative and non-numeric text counts as 0 and
// gives 10 as well.
TEST_F(ProcessListTest, IntervalFollowsTheSpinEdit) {
  const struct {
    const char* text;
    unsigned interval;
  } cases[] = {{"0", 10}, {"1", 1010}, {"5", 5010}, {"99999", 99999010}, {"-3", 10}, {"x", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form.SpinEdit1->SetText(c.text);  // raises the change event, as typing does
    EXPECT_EQ(form.timerUpdate->Interval(), c.interval);
  }
  EXPECT_FALSE(form.timerUpdate->Enabled()) << "a change sets the interval, it does not start the timer";
  form.SpinEdit1->SetText("2");
  form.bStart->Click();
  EXPECT_TRUE(form.timerUpdate->Enabled());
  EXPECT_EQ(form.timerUpdate->Interval(), 2010u);
  form.bStop->Click();
  EXPECT_FALSE(form.timerUpdate->Enabled());
}

TEST_F(ProcessListTest, SingleRefreshesOnceWithTheTimerStopped) {
  // Zero gives the shortest interval, 10 milliseconds, so a timer that was still running would
  // show itself quickly in the wait below.
  form.SpinEdit1->SetText("0");
  form.bStart->Click();
  form.bStop->Click();
  TargetProcess first("single refresh");
  EXPECT_FALSE(RowOf(form.ListView1, first.Pid()));
  form.bSingle->Click();
  EXPECT_TRUE(RowOf(form.ListView1, first.Pid()));

  // No timer runs afterwards: a process started later is not listed by itself.
  TargetProcess second("no refresh after single");
  // Timer messages arrive only while messages are processed, hence the loop instead of one long
  // sleep. 200 milliseconds leaves room for many 10 millisecond ticks, any of which would list the
  // second process.
  DWORD until = GetTickCount() + 200;
  while (GetTickCount() < until) {
    ui::Application::Instance().ProcessMessages();
    Sleep(10);
  }
  EXPECT_FALSE(RowOf(form.ListView1, second.Pid()));
}

// A system library that lacks some of the five functions.
class PartialLibrary : public ToolhelpLibrary {
 public:
  explicit PartialLibrary(std::vector<std::string> missing) : missing_(std::move(missing)) {}
  // Notes each name before deciding on it, so failed lookups are recorded too and the tests can
  // compare the order of the requests. Names not declared missing go to the real library.
  FARPROC Function(HMODULE module, const char* name) const override {
    asked.push_back(name);
    for (const std::string& absent : missing_)
      if (absent == name) return nullptr;
    return ToolhelpLibrary::Function(module, name);
  }
  // Mutable because the overridden lookup is const but still has to record its calls.
  mutable std::vector<std::string> asked;

 private:
  std::vector<std::string> missing_;
};

class BindingTest : public ::testing::Test {
 protected:
  // The binding is shared by the whole program, and the libraries the tests install are locals
  // that no longer exist here. Setting null and binding again drops the dangling pointer and gives
  // later tests working functions.
  void TearDown() override {
    SetToolhelpLibrary(nullptr);
    ASSERT_TRUE(BindToolhelp());
  }
};

TEST_F(BindingTest, EveryNameIsLookedUpAndAllFiveAreNeeded) {
  const std::vector<std::string> order = {"Process32FirstW", "Process32NextW", "Module32FirstW", "Module32NextW",
                                          "CreateToolhelp32Snapshot"};
  PartialLibrary none(order);
  SetToolhelpLibrary(&none);
  EXPECT_FALSE(BindToolhelp());
  EXPECT_EQ(none.asked, order);
  EXPECT_EQ(toolhelp::CreateToolhelp32Snapshot, nullptr);
  EXPECT_EQ(toolhelp::Process32First, nullptr);
  EXPECT_EQ(toolhelp::Process32Next, nullptr);
  EXPECT_EQ(toolhelp::Module32First, nullptr);
  EXPECT_EQ(toolhelp::Module32Next, nullptr);

  for (const std::string& missing : order) {
    SCOPED_TRACE(missing);
    PartialLibrary fourOfFive({missing});
    SetToolhelpLibrary(&fourOfFive);
    EXPECT_FALSE(BindToolhelp());
    EXPECT_EQ(fourOfFive.asked, order) << "all five lookups are made, also after one failed";
  }
}

TEST_F(BindingTest, NoSystemLibraryBindsNothing) {
  struct NoKernel : ToolhelpLibrary {
    HMODULE Module(const char*) const override { return nullptr; }
  } library;
  SetToolhelpLibrary(&library);
  EXPECT_FALSE(BindToolhelp());
}

TEST_F(BindingTest, RefreshAfterAFailedBindingLeavesTheListEmpty) {
  PartialLibrary fourOfFive({"Module32NextW"});
  SetToolhelpLibrary(&fourOfFive);
  ASSERT_FALSE(BindToolhelp());
  TForm1 form(nullptr);
  form.RefreshProcessList();
  EXPECT_EQ(form.ListView1->Count(), 0);
}

TEST_F(BindingTest, AFailedBindingIsReportedOnceAndLeavesTheListsEmpty) {
  PartialLibrary fourOfFive({"Process32NextW"});
  SetToolhelpLibrary(&fourOfFive);
  DialogAnswerer answerer;
  TForm1 form(nullptr);
  form.DoCreate();
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Unable to init TOOLHELP32 functions"});
  EXPECT_EQ(form.ListView1->Count(), 0);
  EXPECT_EQ(form.StartShowState, 0) << "the rest of the start-up is skipped";
  // The divider was still prepared.
  EXPECT_EQ(form.Panel3->Tag(), form.Height() - form.ListView2->Top() - form.ListView2->Height());
  form.bSingle->Click();
  EXPECT_EQ(form.ListView1->Count(), 0);
}

}  // namespace
