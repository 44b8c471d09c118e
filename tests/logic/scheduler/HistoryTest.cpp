// The schedule's history: its one-line records, read back as a script would,
// and the file that rolls over at 1 MB and never holds up the schedule.
#include "scheduler/History.h"

#include <utility>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/CronScheduler.h"

namespace {

const LocalDate kNewYear{2027, 1, 1, 6};

std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = record.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(record.substr(start, tab - start));
  fields.push_back(record.substr(start));
  return fields;
}

TEST(HistoryRecord, IsOneLineOfMinuteOutcomeAndTheLineAsWritten) {
  struct Case {
    std::string outcome;
    std::string line;
    std::string record;
  };
  const Case cases[] = {
      {DoneWithProcess(1234), "KILL * 21 30 * * NOTEPAD.EXE",
       "2027-01-01 21:30\tdone pid 1234\tKILL * 21 30 * * NOTEPAD.EXE\r\n"},
      {NoProcessOutcome(), "KILL * 21 30 * * CALC.EXE",
       "2027-01-01 21:30\tno process of that name\tKILL * 21 30 * * CALC.EXE\r\n"},
      {DoneWithLog("C:\\LOGS\\a b.log"), "LOG * 21 30 * * C:\\LOGS\\a b.log",
       "2027-01-01 21:30\tdone log C:\\LOGS\\a b.log\tLOG * 21 30 * * C:\\LOGS\\a b.log\r\n"},
      // The system's words end with a line end, which goes; a tab in them
      // would make a fourth field, and becomes a blank.
      {FailedOutcome("File not found.\r\n"), "RUN 0 * 21 30 * * C:\\NONE.EXE",
       "2027-01-01 21:30\tfailed: File not found.\tRUN 0 * 21 30 * * C:\\NONE.EXE\r\n"},
      {FailedOutcome("two\r\nlines\r\n"), "LOG * 21 30 * * C:\\a.log",
       "2027-01-01 21:30\tfailed: two  lines\tLOG * 21 30 * * C:\\a.log\r\n"},
      {FailedOutcome("a\tb"), "LOG * 21 30 * * C:\\a.log",
       "2027-01-01 21:30\tfailed: a b\tLOG * 21 30 * * C:\\a.log\r\n"},
      // The line may hold a tab: it is the last field.
      {DoneWithProcess(8), "KILL * 21 30 * * A\tB.EXE", "2027-01-01 21:30\tdone pid 8\tKILL * 21 30 * * A\tB.EXE\r\n"},
      {TookOverOutcome(), "", "2027-01-01 21:30\ttook the schedule over from another copy\t\r\n"},
  };
  for (const Case& c : cases) {
    const std::string record = HistoryRecord(kNewYear, 21 * 60 + 30, c.outcome, c.line);
    EXPECT_EQ(record, c.record);
    const std::vector<std::string> fields = Fields(record.substr(0, record.size() - 2));
    ASSERT_GE(fields.size(), 3u) << record;
    EXPECT_EQ(fields[0], "2027-01-01 21:30");
    EXPECT_EQ(record.find_first_of("\r\n"), record.size() - 2) << "more than one line: " << record;
  }
}

TEST(HistoryRecord, MinutesSortAsTextAndTheScheduleSaysWhatItSkippedOrCaughtUp) {
  EXPECT_EQ(HistoryMinuteText({2027, 12, 9, 5}, 0), "2027-12-09 00:00");
  EXPECT_LT(HistoryMinuteText({2027, 9, 30, 5}, 23 * 60 + 59), HistoryMinuteText({2027, 10, 1, 6}, 0));
  EXPECT_EQ(CaughtUpOutcome(kNewYear, 21 * 60 + 30, kNewYear, 21 * 60 + 34),
            "caught up the minutes 2027-01-01 21:30 to 2027-01-01 21:34");
  EXPECT_EQ(ClockSetAnewOutcome(kNewYear, 17 * 60 + 30), "clock set anew: the minutes since 2027-01-01 17:30 skipped");
}

TEST(HistoryRecord, TheLastResultOfALineIsItsLatestRecord) {
  const std::string line = "KILL * * * * * NOTEPAD.EXE";
  const std::string text = HistoryRecord(kNewYear, 60, DoneWithProcess(1), line) +
                           HistoryRecord(kNewYear, 61, NoProcessOutcome(), "KILL * * * * * NOTEPAD.EXE ") +
                           HistoryRecord(kNewYear, 62, NoProcessOutcome(), line) +
                           HistoryRecord(kNewYear, 63, DoneWithProcess(2), "K" + line);
  EXPECT_EQ(LastResultOf(text, line), std::optional<std::string>("2027-01-01 01:02 no process of that name"));
  EXPECT_EQ(LastResultOf(text, "LOG * * * * * C:\\a.log"), std::nullopt);
  EXPECT_EQ(LastResultOf("", line), std::nullopt);
}

class HistoryFileTest : public testing::Test {
 protected:
  std::string Record(int minute) {
    return HistoryRecord(kNewYear, minute, DoneWithProcess(minute), "KILL * * * * * A.EXE");
  }

  MemoryFiles files;
  History history{files, HistoryFileNameFor("C:\\TOOLS\\Vantor.sch")};
};

TEST_F(HistoryFileTest, LiesBesideTheScheduleAndGrowsRecordByRecord) {
  EXPECT_EQ(history.FileName(), "C:\\TOOLS\\Vantor.log");
  EXPECT_EQ(history.OlderFileName(), "C:\\TOOLS\\Vantor.1.log");
  EXPECT_TRUE(history.Append(Record(1)));
  EXPECT_TRUE(history.Append(Record(2)));
  EXPECT_EQ(files.files["C:\\TOOLS\\Vantor.log"], Record(1) + Record(2));
  EXPECT_EQ(files.replaced, 0) << "the history is appended to in place, not rewritten";
}

TEST_F(HistoryFileTest, AtOneMegabyteItBecomesTheOlderGenerationAndLosesNoRecord) {
  const std::string current = "C:\\TOOLS\\Vantor.log";
  const std::string older = "C:\\TOOLS\\Vantor.1.log";
  // Written by the history itself up to a few records short of 1 MB.
  std::string all;
  int minute = 0;
  while (all.size() + 20 * Record(minute).size() < 1024 * 1024) all += Record(minute++);
  files.files[current] = all;
  while (files.files.count(older) == 0) {
    ASSERT_LT(minute, 100000) << "never rolled over";
    all += Record(minute);
    ASSERT_TRUE(history.Append(Record(minute++)));
    ASSERT_LE(files.files[current].size(), 1024u * 1024u) << "grew past 1 MB";
  }
  EXPECT_EQ(files.files[older] + files.files[current], all) << "a record lost or repeated at the rollover";
  EXPECT_EQ(files.files[current], Record(minute - 1)) << "the new file starts with the record that did not fit";

  // The next rollover replaces the older generation: two files at most.
  files.files["C:\\TOOLS\\Vantor.log"] = std::string(1024 * 1024 - 10, 'x');
  ASSERT_TRUE(history.Append(Record(7)));
  EXPECT_EQ(files.files["C:\\TOOLS\\Vantor.1.log"].size(), 1024u * 1024u - 10);
  EXPECT_EQ(files.files["C:\\TOOLS\\Vantor.log"], Record(7));
}

TEST_F(HistoryFileTest, AHistoryThatCannotBeWrittenIsPassedOverAndTheNextRecordTriesAgain) {
  files.locked.insert("C:\\TOOLS\\Vantor.log");
  EXPECT_FALSE(history.Append(Record(1)));
  files.locked.clear();
  EXPECT_TRUE(history.Append(Record(2)));
  EXPECT_EQ(files.files["C:\\TOOLS\\Vantor.log"], Record(2));

  // A full one whose older generation cannot be replaced still takes the record.
  files.files["C:\\TOOLS\\Vantor.log"] = std::string(1024 * 1024, 'x');
  files.locked.insert("C:\\TOOLS\\Vantor.1.log");
  EXPECT_TRUE(history.Append(Record(3)));
  EXPECT_EQ(files.files["C:\\TOOLS\\Vantor.log"].size(), 1024u * 1024u + Record(3).size());
}

TEST_F(HistoryFileTest, AFileSystemThatThrowsStopsNothing) {
  struct ThrowingFiles : MemoryFiles {
    bool AppendByRewriting(const std::string&, const std::string&) override { throw std::bad_alloc(); }
  } throwing;
  History failing(throwing, "C:\\Vantor.log");
  EXPECT_FALSE(failing.Append(Record(1)));
}

}  // namespace

// What the history is told by the scheduler itself: minutes caught up after
// the clock moved forward, and a clock set anew, which skips them.
class ScheduleEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    files.files[kFile] = "LOG * * * * * C:\\a.log\r\n";  // due every minute
    clock.now = {kNewYear, At(10, 0, 0, 20)};
    arming = scheduler.ScheduleNext();
  }
  // The timer fires when it was set to, on a clock moved by `moved` meanwhile.
  DueMinute Wake(uint32_t moved = 0) {
    clock.now.timeOfDay += arming.interval + moved;
    const DueMinute due = scheduler.TakeDueMinute();
    arming = scheduler.ScheduleNext();
    return due;
  }

  static constexpr const char* kFile = "C:\\TOOLS\\Vantor.sch";
  FakeClock clock;
  FakeCollation collation;
  FakeCodePages codePages;
  MemoryFiles files;
  std::vector<std::string> dueList;
  CronScheduler scheduler{clock, collation, files, codePages, kFile, dueList};
  TimerArming arming;
};

TEST_F(ScheduleEventsTest, AClockMovedForwardTwoHoursCatchesUpItsMinutesAndSaysWhich) {
  DueMinute due = Wake();
  ASSERT_TRUE(due.carryOut);
  EXPECT_FALSE(due.caughtUpFrom) << "a minute of its own is no catch-up";
  EXPECT_EQ(due.minute, 10 * 60 + 1);
  due = Wake(2 * kMillisecondsPerHour);  // the minute armed for, 10:02, is past
  EXPECT_FALSE(due.carryOut);
  due = Wake();
  ASSERT_TRUE(due.carryOut);
  ASSERT_TRUE(due.caughtUpFrom);
  EXPECT_EQ(CaughtUpOutcome(due.caughtUpFrom->date, due.caughtUpFrom->minute, due.date, due.minute),
            "caught up the minutes 2027-01-01 10:02 to 2027-01-01 12:02");
  EXPECT_NE(due.clock, ClockMove::kSetAnew);
}

TEST_F(ScheduleEventsTest, AClockMovedByFourHoursEitherWayIsSetAnew) {
  ASSERT_TRUE(Wake().carryOut);
  for (int64_t sign : {1, -1}) {
    const DueMinute due = Wake(static_cast<uint32_t>(sign * 4 * int64_t{kMillisecondsPerHour}));
    EXPECT_FALSE(due.carryOut) << sign;
    EXPECT_EQ(due.clock, ClockMove::kSetAnew) << sign;
    EXPECT_FALSE(Wake().caughtUpFrom) << "nothing of the skipped time is carried out";
  }
}
