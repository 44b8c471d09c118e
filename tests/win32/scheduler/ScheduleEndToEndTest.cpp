// Vantor.exe started on its own beside schedule files, carrying out lines at
// the coming minutes: the scheduler tests that wait for the clock. Every
// run of the suite is started before the first of two minutes, so that the
// suite waits for the clock once: a one-shot kill and a log, in a file that
// begins with a byte-order mark and has tabs between fields; a program that
// has stopped answering, hidden and shown, and the minute after; two copies
// beside one schedule, of which the first is killed and the second takes
// over; a one-shot kill of a target named beyond ASCII, in a file written in
// the old code page. And, without waiting, which of two copies carries a
// schedule out.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/RunningVantor.h"
#include "common/TargetProcess.h"
#include "common/TemporaryFolder.h"
#include "scheduler/CopiedProgram.h"
#include "scheduler/History.h"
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
const std::string kByteOrderMark = "\xEF\xBB\xBF";
const char kSecondCopyCaption[] = "Vantor (schedule carried out by another copy)";

// The main window's caption once it has one of the two.
std::string Caption(const RunningVantor& vantor) {
  for (int i = 0; i < 200; ++i) {
    for (const char* caption : {kCaption, kSecondCopyCaption})
      if (TargetProcess::FindTitledWindow(vantor.Pid(), caption)) return caption;
    Sleep(50);
  }
  return "(no main window)";
}

// A message box of its own on the screen, which nobody here would answer.
bool ShowsAMessageBox(const RunningVantor& vantor) {
  for (HWND window : TargetProcess::TopLevelWindows(vantor.Pid()))
    if (IsWindowVisible(window) && TargetProcess::WindowClassName(window) == "#32770") return true;
  return false;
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
  // As the history writes it.
  std::string HistoryText() const {
    return HistoryMinuteText({local.wYear, local.wMonth, local.wDay, local.wDayOfWeek + 1},
                             local.wHour * 60 + local.wMinute);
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
// The folders are declared first, so that they go after the programs in them.
struct Runs {
  Minute first, next;

  // A one-shot kill and a log at the first minute, beside two copies.
  TemporaryFolder killFolder{"vantor-end"};
  std::string killSchedule = killFolder / "Vantor.sch";
  std::string killLog = killFolder / "at the minute.log";
  std::string killLine, killLogLine, laterLine;
  std::unique_ptr<CopiedProgram> killTarget;
  std::unique_ptr<RunningVantor> killVantor, killWatcher;

  // A program that has stopped answering, hidden and shown at the first
  // minute before a log of that minute, and a log at the next.
  TemporaryFolder hungFolder{"vantor-hung"};
  std::string hungLog = hungFolder / "at the minute.log";
  std::string nextLog = hungFolder / "next minute.log";
  std::unique_ptr<CopiedProgram> hungTarget;
  bool hungBeforeTheMinute = false;
  std::unique_ptr<RunningVantor> hungVantor;

  // Two copies beside a log due every minute.
  TemporaryFolder copiesFolder{"vantor-takeover"};
  std::string everyLog = copiesFolder / "every minute.log";
  std::unique_ptr<RunningVantor> firstCopy, secondCopy;
  std::string firstCaption, secondCaption;

  // A schedule written before in the old code page, Windows-1252, which is
  // this test program's own: a one-shot kill of "Café.exe", and a line that
  // must keep its bytes when the kill's line is removed.
  TemporaryFolder oldCodePageFolder{"vantor-oldcodepage"};
  std::string oldCodePageSchedule = oldCodePageFolder / "Vantor.sch";
  std::string accentedKillLine, accentedLaterLine;
  std::unique_ptr<CopiedProgram> accentedTarget;
  std::unique_ptr<RunningVantor> oldCodePageVantor;

  Runs() {
    const std::string target = TargetProcess::ExecutablePath();
    killTarget = std::make_unique<CopiedProgram>(target, killFolder / "VSchedEnd.exe", "--no-window end");
    hungTarget = std::make_unique<CopiedProgram>(target, hungFolder / "VSchedHung.exe", "--hung hung end");
    hungBeforeTheMinute = StopsAnswering(TargetProcess::FindTitledWindow(hungTarget->Pid(), "hung end"));
    const std::string killProgram = RunningVantor::CopyInto(killFolder.Path());
    const std::string hungProgram = RunningVantor::CopyInto(hungFolder.Path());
    const std::string copiesProgram = RunningVantor::CopyInto(copiesFolder.Path());
    accentedTarget = std::make_unique<CopiedProgram>(target, oldCodePageFolder / "Caf\xE9.exe", "--no-window cafe");
    const std::string oldCodePageProgram = RunningVantor::CopyInto(oldCodePageFolder.Path());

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

    // As other editors write it: a byte-order mark first, tabs between fields.
    std::string tabbed = first.Fields();
    std::replace(tabbed.begin(), tabbed.end(), ' ', '\t');
    killLine = "#KILL\t" + tabbed + "\tC:\\ELSEWHERE\\VSCHEDEND.EXE";
    killLogLine = "LOG \t" + tabbed + "\t" + killLog;
    laterLine = "LOG * 3 0 * * " + (killFolder / "never.log");
    Write(killSchedule, kByteOrderMark + killLine + "\r\n" + killLogLine + "\r\n" + laterLine + "\r\n");
    killVantor = std::make_unique<RunningVantor>(killProgram);
    killWatcher = std::make_unique<RunningVantor>(killProgram);  // the log gets one entry

    // In the due list's order: HIDE, LOG, SHOW.
    Write(hungFolder / "Vantor.sch", "HIDE " + first.Fields() + " vschedhung.exe\r\nSHOW " + first.Fields() +
                                         " C:\\X\\VSCHEDHUNG.EXE\r\nLOG " + first.Fields() + " " + hungLog +
                                         "\r\nLOG " + next.Fields() + " " + nextLog + "\r\n");
    hungVantor = std::make_unique<RunningVantor>(hungProgram);

    accentedKillLine = "#KILL " + first.Fields() + " Caf\xE9.exe";
    accentedLaterLine = "LOG * 3 0 * * " + (oldCodePageFolder / "Cr\xE8me.log");
    Write(oldCodePageSchedule, accentedKillLine + "\r\n" + accentedLaterLine + "\r\n");
    oldCodePageVantor = std::make_unique<RunningVantor>(oldCodePageProgram);

    Write(copiesFolder / "Vantor.sch", "LOG * * * * * " + everyLog + "\r\n");
    firstCopy = std::make_unique<RunningVantor>(copiesProgram);
    firstCaption = Caption(*firstCopy);
    secondCopy = std::make_unique<RunningVantor>(copiesProgram);
    secondCaption = Caption(*secondCopy);
  }

  ~Runs() {
    // The watchers first, so that none of them takes over.
    killWatcher.reset();
    killVantor.reset();
    secondCopy.reset();
    firstCopy.reset();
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
  const DWORD killedPid = r.killTarget->Pid();
  ASSERT_TRUE(r.killTarget->WaitForExit(90000)) << "not killed at " << r.first.Fields();
  EXPECT_EQ(r.killTarget->ExitCode(), 1u);
  EXPECT_GE(r.killTarget->ExitTime(), r.first.utcTicks) << "killed before its minute began";

  // The one-shot line goes once it is carried out; the others stay, after the mark.
  const std::string remaining = kByteOrderMark + r.killLogLine + "\r\n" + r.laterLine + "\r\n";
  for (int i = 0; i < 100 && Content(r.killSchedule) != remaining; ++i) Sleep(100);
  EXPECT_EQ(Content(r.killSchedule), remaining);

  // Both copies ended before the log is read, the watcher first.
  r.killWatcher.reset();
  r.killVantor.reset();
  const std::string written = Content(r.killLog);
  EXPECT_EQ(written.rfind("Computer Name: ", 0), 0u) << written;
  EXPECT_NE(written.find("\r\n\r\nUser Name: "), std::string::npos) << written;
  EXPECT_EQ(LogEntries(written), 1u) << "carried out twice:\n" << written;
  for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
    EXPECT_EQ(written[at - 1], '\r') << "a line ending without CR at " << at;

  // The history beside the schedule tells what each line did, at its minute.
  const std::string history = Content(r.killFolder / "Vantor.log");
  const std::string minute = r.first.HistoryText();
  EXPECT_EQ(LastResultOf(history, r.killLine), minute + " done pid " + std::to_string(killedPid)) << history;
  EXPECT_EQ(LastResultOf(history, r.killLogLine), minute + " done log " + r.killLog) << history;
}

TEST_F(ScheduleEndToEnd, AScheduleInTheOldCodePageKillsTheTargetItNamesAndKeepsItsOtherLinesBytes) {
  Runs& r = *runs;
  ASSERT_EQ(GetACP(), 1252u) << "the schedule is written in this program's code page, as the old one";
  const DWORD killedPid = r.accentedTarget->Pid();
  ASSERT_TRUE(r.accentedTarget->WaitForExit(90000)) << "Caf\xE9.exe not killed at " << r.first.Fields();
  EXPECT_GE(r.accentedTarget->ExitTime(), r.first.utcTicks) << "killed before its minute began";

  const std::string remaining = r.accentedLaterLine + "\r\n";
  for (int i = 0; i < 100 && Content(r.oldCodePageSchedule) != remaining; ++i) Sleep(100);
  EXPECT_EQ(Content(r.oldCodePageSchedule), remaining) << "the one-shot line stays, or the other changed";

  // The history, in the program's own UTF-8, holds the line as it was read.
  r.oldCodePageVantor.reset();
  const std::string history = Content(r.oldCodePageFolder / "Vantor.log");
  EXPECT_EQ(LastResultOf(history, "#KILL " + r.first.Fields() + " Caf\xC3\xA9.exe"),
            r.first.HistoryText() + " done pid " + std::to_string(killedPid))
      << history;
}

TEST_F(ScheduleEndToEnd, WhenTheFirstCopyIsKilledTheSecondTakesOverWithoutDoingAMinuteTwice) {
  Runs& r = *runs;
  ASSERT_EQ(r.firstCaption, kCaption);
  ASSERT_EQ(r.secondCaption, kSecondCopyCaption);
  ASSERT_TRUE(WaitUntil(r.first.utcTicks + kCarriedOutWithin, [&] { return LogEntries(Content(r.everyLog)) > 0; }))
      << "the first copy did not carry out " << r.first.Fields();
  const size_t before = LogEntries(Content(r.everyLog));

  r.firstCopy.reset();  // TerminateProcess
  const ULONGLONG killed = NowUtc();
  ASSERT_TRUE(r.secondCopy->WindowTitled(kCaption, 60000)) << "no take-over within a minute";
  const ULONGLONG tookOver = NowUtc();
  std::printf("took over %.1f s after the kill\n", static_cast<double>(tookOver - killed) / kTicksPerSecond);

  // The minute of the hand-over was the first copy's: it is not done again.
  Sleep(3000);
  EXPECT_EQ(LogEntries(Content(r.everyLog)), before) << "a minute carried out twice at the hand-over";
  ASSERT_TRUE(WaitUntil(NowUtc() + kTicksPerMinute + kCarriedOutWithin, [&] {
    return LogEntries(Content(r.everyLog)) > before;
  })) << "the second copy carried out no minute after taking over";
  r.secondCopy.reset();
  EXPECT_EQ(LogEntries(Content(r.everyLog)), before + 1);
  const std::string history = Content(r.copiesFolder / "Vantor.log");
  EXPECT_NE(history.find("\ttook the schedule over from another copy\t\r\n"), std::string::npos) << history;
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
  EXPECT_FALSE(ShowsAMessageBox(*r.hungVantor));
}

TEST(ScheduleCopies, ASecondCopyBesideTheSameScheduleOnlyWatchesAndSaysSo) {
  const TemporaryFolder folder("vantor-copies");
  const std::string program = RunningVantor::CopyInto(folder.Path());
  auto first = std::make_unique<RunningVantor>(program);
  EXPECT_EQ(Caption(*first), kCaption);
  {
    RunningVantor second(program);
    EXPECT_EQ(Caption(second), kSecondCopyCaption);
  }
  // Elsewhere another schedule: a copy there carries out its own.
  {
    RunningVantor other(RunningVantor::CopyInto(folder.Path(), "Elsewhere.exe"));
    EXPECT_EQ(Caption(other), kCaption);
  }
  // The lock goes with the copy that held it, however it ended.
  first.reset();
  RunningVantor next(program);
  EXPECT_EQ(Caption(next), kCaption);
}

}  // namespace
