// Vantor.exe started on its own beside schedule files, carrying out lines at
// the coming minutes: the scheduler tests that wait for the clock. Every
// run of the suite is started before the first of two minutes, so that the
// suite waits for the clock once: a one-shot kill and a log; a program that
// has stopped answering, hidden and shown, and the minute after; two copies
// beside one schedule, of which the first is killed and the second takes
// over. And, without waiting, which of two copies carries a schedule out.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/TargetProcess.h"
#include "scheduler/CopiedProgram.h"
#include "scheduler/StopsAnswering.h"
#include "scheduler/TestFiles.h"

namespace {

const ULONGLONG kTicksPerMinute = 60ULL * 10000000ULL;  // FILETIME counts 100 ns
const ULONGLONG kTicksPerSecond = 10000000ULL;

ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

ULONGLONG NowUtc() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return Ticks(now);
}

const char kCaption[] = "Vantor";
const char kSecondCopyCaption[] = "Vantor (schedule carried out by another copy)";

// Vantor.exe started from where it lies, ended with TerminateProcess when it
// goes out of scope.
class StartedVantor {
 public:
  explicit StartedVantor(const std::string& path) {
    std::string command = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
      throw std::runtime_error("cannot start " + path);
    WaitForInputIdle(info_.hProcess, 10000);
  }
  ~StartedVantor() {
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 10000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  StartedVantor(const StartedVantor&) = delete;
  StartedVantor& operator=(const StartedVantor&) = delete;

  // The main window's caption once it has one of the two.
  std::string Caption() const {
    for (int i = 0; i < 200; ++i) {
      for (const char* caption : {kCaption, kSecondCopyCaption})
        if (TargetProcess::FindTitledWindow(info_.dwProcessId, caption)) return caption;
      Sleep(50);
    }
    return "(no main window)";
  }
  bool WaitForCaption(const std::string& caption, DWORD milliseconds) const {
    const DWORD started = GetTickCount();
    while (!TargetProcess::FindTitledWindow(info_.dwProcessId, caption)) {
      if (GetTickCount() - started > milliseconds) return false;
      Sleep(50);
    }
    return true;
  }
  // A message box of its own on the screen, which nobody here would answer.
  bool ShowsAMessageBox() const {
    for (HWND window : TargetProcess::TopLevelWindows(info_.dwProcessId))
      if (IsWindowVisible(window) && TargetProcess::WindowClassName(window) == "#32770") return true;
    return false;
  }

 private:
  PROCESS_INFORMATION info_{};
};

std::string VantorProgram() {
  const std::string targetProgram = TargetProcess::ExecutablePath();
  return targetProgram.substr(0, targetProgram.find_last_of('\\') + 1) + "Vantor.exe";
}

std::string TemporaryFolder(const std::string& name) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// A minute of the local clock: its fields for a schedule line, and when it
// begins in UTC, as file and process times are given.
struct Minute {
  SYSTEMTIME local;
  ULONGLONG utcTicks;

  std::string Fields() const {
    return std::to_string(local.wDay) + " " + std::to_string(local.wHour) + " " + std::to_string(local.wMinute) + " " +
           std::to_string(local.wMonth) + " *";
  }
};

Minute MinuteAt(ULONGLONG localTicks) {
  localTicks -= localTicks % kTicksPerMinute;
  const FILETIME localTime{static_cast<DWORD>(localTicks), static_cast<DWORD>(localTicks >> 32)};
  Minute minute{};
  FileTimeToSystemTime(&localTime, &minute.local);
  SYSTEMTIME utc;
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &minute.local, &utc))
    throw std::runtime_error("cannot convert the local time");
  FILETIME utcTime;
  SystemTimeToFileTime(&utc, &utcTime);
  minute.utcTicks = Ticks(utcTime);
  return minute;
}

size_t Entries(const std::string& log) {
  size_t count = 0;
  for (size_t at = log.find("User Name: "); at != std::string::npos; at = log.find("User Name: ", at + 1)) ++count;
  return count;
}

// UTC; zero when the file is not there.
ULONGLONG LastWritten(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return Ticks(data.ftLastWriteTime);
}

// Polls until done() or until the UTC deadline.
bool WaitUntil(ULONGLONG deadlineUtc, const std::function<bool()>& done) {
  while (!done()) {
    if (NowUtc() > deadlineUtc) return false;
    Sleep(100);
  }
  return true;
}

// How long after the start of its minute a line is surely carried out.
const ULONGLONG kCarriedOutWithin = 30 * kTicksPerSecond;

// Everything the suite starts, in folders of its own, before the first minute.
struct Runs {
  Minute first, next;

  // A one-shot kill and a log at the first minute, beside two copies.
  std::string killFolder = TemporaryFolder("vantor-end");
  std::string killSchedule = killFolder + "\\Vantor.sch";
  std::string killLog = killFolder + "\\at the minute.log";
  std::string killLogLine, laterLine;
  std::unique_ptr<CopiedProgram> killTarget, killVantor;
  std::unique_ptr<StartedVantor> killWatcher;

  // A program that has stopped answering, hidden and shown at the first
  // minute before a log of that minute, and a log at the next.
  std::string hungFolder = TemporaryFolder("vantor-hung");
  std::string hungLog = hungFolder + "\\at the minute.log";
  std::string nextLog = hungFolder + "\\next minute.log";
  std::unique_ptr<CopiedProgram> hungTarget;
  bool hungBeforeTheMinute = false;
  std::unique_ptr<StartedVantor> hungVantor;

  // Two copies beside a log due every minute.
  std::string copiesFolder = TemporaryFolder("vantor-takeover");
  std::string everyLog = copiesFolder + "\\every minute.log";
  std::unique_ptr<StartedVantor> firstCopy, secondCopy;
  std::string firstCaption, secondCaption;

  Runs() {
    const std::string target = TargetProcess::ExecutablePath();
    killTarget = std::make_unique<CopiedProgram>(target, killFolder + "\\VSchedEnd.exe", "--no-window end");
    hungTarget = std::make_unique<CopiedProgram>(target, hungFolder + "\\VSchedHung.exe", "--hung hung end");
    hungBeforeTheMinute = StopsAnswering(TargetProcess::FindTitledWindow(hungTarget->Pid(), "hung end"));
    for (const std::string& folder : {hungFolder, copiesFolder})
      if (!CopyFileA(VantorProgram().c_str(), (folder + "\\Vantor.exe").c_str(), FALSE))
        throw std::runtime_error("cannot copy Vantor.exe to " + folder);

    // The next minute, with time to spare for the starts.
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wSecond >= 40) {
      Sleep((61 - now.wSecond) * 1000);
      GetLocalTime(&now);
    }
    FILETIME nowTime;
    SystemTimeToFileTime(&now, &nowTime);
    first = MinuteAt(Ticks(nowTime) + kTicksPerMinute);
    next = MinuteAt(Ticks(nowTime) + 2 * kTicksPerMinute);

    killLogLine = "LOG " + first.Fields() + " " + killLog;
    laterLine = "LOG * 3 0 * * " + killFolder + "\\never.log";
    Write(killSchedule,
          "#KILL " + first.Fields() + " C:\\ELSEWHERE\\VSCHEDEND.EXE\r\n" + killLogLine + "\r\n" + laterLine + "\r\n");
    killVantor = std::make_unique<CopiedProgram>(VantorProgram(), killFolder + "\\Vantor.exe", "");
    killWatcher = std::make_unique<StartedVantor>(killFolder + "\\Vantor.exe");  // the log gets one entry

    // In the due list's order: HIDE, LOG, SHOW.
    Write(hungFolder + "\\Vantor.sch", "HIDE " + first.Fields() + " vschedhung.exe\r\nSHOW " + first.Fields() +
                                           " C:\\X\\VSCHEDHUNG.EXE\r\nLOG " + first.Fields() + " " + hungLog +
                                           "\r\nLOG " + next.Fields() + " " + nextLog + "\r\n");
    hungVantor = std::make_unique<StartedVantor>(hungFolder + "\\Vantor.exe");

    Write(copiesFolder + "\\Vantor.sch", "LOG * * * * * " + everyLog + "\r\n");
    firstCopy = std::make_unique<StartedVantor>(copiesFolder + "\\Vantor.exe");
    firstCaption = firstCopy->Caption();
    secondCopy = std::make_unique<StartedVantor>(copiesFolder + "\\Vantor.exe");
    secondCaption = secondCopy->Caption();
  }

  ~Runs() {
    // The watchers first, so that none of them takes over.
    killWatcher.reset();
    killVantor.reset();
    secondCopy.reset();
    firstCopy.reset();
    hungVantor.reset();
    killTarget.reset();
    hungTarget.reset();
    for (const std::string& folder : {killFolder, hungFolder, copiesFolder}) {
      WIN32_FIND_DATAA found;
      HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
      if (search != INVALID_HANDLE_VALUE) {
        do DeleteFileA((folder + "\\" + found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        FindClose(search);
      }
      RemoveDirectoryA(folder.c_str());
    }
  }
};

class ScheduleEndToEnd : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      runs = new Runs;
      startedInTime = NowUtc() < runs->first.utcTicks;
    } catch (const std::exception& error) {
      std::printf("cannot start the runs: %s\n", error.what());
    }
  }
  static void TearDownTestSuite() {
    delete runs;
    runs = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(runs, nullptr);
    ASSERT_TRUE(startedInTime) << "the runs took until the first minute to start";
  }

  static Runs* runs;
  static bool startedInTime;
};

Runs* ScheduleEndToEnd::runs = nullptr;
bool ScheduleEndToEnd::startedInTime = false;

TEST_F(ScheduleEndToEnd, AOneShotKillAndALogAtTheNextMinute) {
  Runs& r = *runs;
  ASSERT_TRUE(r.killTarget->WaitForExit(90000)) << "not killed at " << r.first.Fields();
  EXPECT_EQ(r.killTarget->ExitCode(), 1u);
  EXPECT_GE(r.killTarget->ExitTime(), r.first.utcTicks) << "killed before its minute began";

  // The one-shot line goes once it is carried out; the others stay.
  const std::string remaining = r.killLogLine + "\r\n" + r.laterLine + "\r\n";
  for (int i = 0; i < 100 && Content(r.killSchedule) != remaining; ++i) Sleep(100);
  EXPECT_EQ(Content(r.killSchedule), remaining);

  // Both copies ended before the log is read, the watcher first.
  r.killWatcher.reset();
  r.killVantor.reset();
  const std::string written = Content(r.killLog);
  EXPECT_EQ(written.rfind("Computer Name: ", 0), 0u) << written;
  EXPECT_NE(written.find("\r\n\r\nUser Name: "), std::string::npos) << written;
  EXPECT_EQ(Entries(written), 1u) << "carried out twice:\n" << written;
  for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
    EXPECT_EQ(written[at - 1], '\r') << "a line ending without CR at " << at;
}

TEST_F(ScheduleEndToEnd, WhenTheFirstCopyIsKilledTheSecondTakesOverWithoutDoingAMinuteTwice) {
  Runs& r = *runs;
  ASSERT_EQ(r.firstCaption, kCaption);
  ASSERT_EQ(r.secondCaption, kSecondCopyCaption);
  ASSERT_TRUE(WaitUntil(r.first.utcTicks + kCarriedOutWithin, [&] { return Entries(Content(r.everyLog)) > 0; }))
      << "the first copy did not carry out " << r.first.Fields();
  const size_t before = Entries(Content(r.everyLog));

  r.firstCopy.reset();  // TerminateProcess
  const ULONGLONG killed = NowUtc();
  ASSERT_TRUE(r.secondCopy->WaitForCaption(kCaption, 60000)) << "no take-over within a minute";
  const ULONGLONG tookOver = NowUtc();
  std::printf("took over %.1f s after the kill\n", static_cast<double>(tookOver - killed) / kTicksPerSecond);

  // The minute of the hand-over was the first copy's: it is not done again.
  Sleep(3000);
  EXPECT_EQ(Entries(Content(r.everyLog)), before) << "a minute carried out twice at the hand-over";
  ASSERT_TRUE(WaitUntil(NowUtc() + kTicksPerMinute + kCarriedOutWithin, [&] {
    return Entries(Content(r.everyLog)) > before;
  })) << "the second copy carried out no minute after taking over";
  r.secondCopy.reset();
  EXPECT_EQ(Entries(Content(r.everyLog)), before + 1);
}

TEST_F(ScheduleEndToEnd, AProgramThatStoppedAnsweringHoldsUpNeitherItsMinuteNorTheNext) {
  Runs& r = *runs;
  ASSERT_TRUE(r.hungBeforeTheMinute) << "the target still answered: the test proves nothing";
  EXPECT_TRUE(WaitUntil(r.first.utcTicks + kCarriedOutWithin, [&] { return LastWritten(r.hungLog) != 0; }))
      << "the LOG after the HIDE was not carried out at " << r.first.Fields();
  EXPECT_GE(LastWritten(r.hungLog), r.first.utcTicks);
  EXPECT_LT(LastWritten(r.hungLog), r.next.utcTicks) << "not at its minute";
  EXPECT_TRUE(WaitUntil(r.next.utcTicks + kCarriedOutWithin, [&] { return LastWritten(r.nextLog) != 0; }))
      << "the next minute was not carried out";
  EXPECT_GE(LastWritten(r.nextLog), r.next.utcTicks);
  // Nobody answers a box here: one put up at either minute would still be there.
  EXPECT_FALSE(r.hungVantor->ShowsAMessageBox());
}

TEST(ScheduleCopies, ASecondCopyBesideTheSameScheduleOnlyWatchesAndSaysSo) {
  const std::string folder = TemporaryFolder("vantor-copies");
  const std::string program = folder + "\\Vantor.exe";
  ASSERT_TRUE(CopyFileA(VantorProgram().c_str(), program.c_str(), FALSE));
  {
    auto first = std::make_unique<StartedVantor>(program);
    EXPECT_EQ(first->Caption(), kCaption);
    {
      StartedVantor second(program);
      EXPECT_EQ(second.Caption(), kSecondCopyCaption);
    }
    // Elsewhere another schedule: a copy there carries out its own.
    const std::string elsewhere = folder + "\\Elsewhere.exe";
    ASSERT_TRUE(CopyFileA(VantorProgram().c_str(), elsewhere.c_str(), FALSE));
    {
      StartedVantor other(elsewhere);
      EXPECT_EQ(other.Caption(), kCaption);
    }
    DeleteFileA(elsewhere.c_str());
    // The lock goes with the copy that held it, however it ended.
    first.reset();
    StartedVantor next(program);
    EXPECT_EQ(next.Caption(), kCaption);
  }
  DeleteFileA(program.c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
