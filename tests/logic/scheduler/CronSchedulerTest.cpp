#include "scheduler/CronScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/DueLine.h"

namespace {

const char kFile[] = "C:\\TOOLS\\WATCH.sch";

class CronSchedulerTest : public testing::Test {
 protected:
  // Replaces the whole schedule without telling the scheduler, which has to notice the new text by
  // itself at its next call.
  void Schedule(const std::string& bytes) { files.files[kFile] = bytes; }
  TimerArming Next() { return scheduler.ScheduleNext(); }

  FakeClock clock;
  FakeCollation collation;
  FakeCodePages codePages;
  MemoryFiles files;
  std::vector<std::string> dueList;
  CronScheduler scheduler{clock, collation, files, codePages, kFile, dueList};
};

using Lines = std::vector<std::string>;

// The guide: the timer wakes Vantor "a fiftieth of a second after the minute begins".
const unsigned kPastTheMinute = 20;

// The timer never sleeps past the start of the next minute.
unsigned UntilNextMinute(uint32_t now) {
  return kMillisecondsPerMinute - now % kMillisecondsPerMinute + kPastTheMinute;
}

// With nothing left today the arming names minute 0 of tomorrow, whether or not a line is due
// then. The interval is left to the callers, because the timer still wakes at the next minute and
// not at midnight.
void ExpectArmedForMidnight(const TimerArming& arming, const LocalDate& today, const std::string& name = "") {
  EXPECT_TRUE(arming.enabled) << name;
  EXPECT_EQ(arming.dueDate, DayAfter(today)) << name;
  EXPECT_EQ(arming.dueMinute, 0) << name;
}

TEST_F(CronSchedulerTest, AMinuteCountsUntilItsFirstMillisecondHasPassed) {
  Schedule("LOG * 10 15 * * C:\\a.log\r\n");
  clock.now.timeOfDay = At(10, 15);
  TimerArming arming = Next();
  EXPECT_EQ(dueList, Lines{"LOG * 10 15 * * C:\\a.log"});
  EXPECT_TRUE(arming.enabled);
  EXPECT_EQ(arming.interval, kPastTheMinute);

  CronScheduler later(clock, collation, files, codePages, kFile, dueList);
  clock.now.timeOfDay = At(10, 15, 0, 1);
  arming = later.ScheduleNext();
  EXPECT_EQ(dueList, Lines{});
  ExpectArmedForMidnight(arming, clock.now.date);
  EXPECT_EQ(arming.interval, UntilNextMinute(At(10, 15, 0, 1)));
}

// Both 9:30 lines beat those of 10:00 and 11:00, wherever they stand in the file. By plain
// character codes "LOG" would come before "kill", so the expected order shows that case is
// ignored. The interval ends at 9:01 although the due minute is 570, half an hour away.
TEST_F(CronSchedulerTest, TheEarliestMinuteWinsAndItsLinesAreSortedIgnoringCase) {
  Schedule(
      "RUN 0 * 10 0 * * C:\\later.exe\r\n"
      "LOG * 9 30 * * C:\\b.log\r\n"
      "kill * 9 30 * * a.exe\r\n"
      "LOG * 11 0 * * C:\\b.log\r\n");
  clock.now.timeOfDay = At(9, 0);
  TimerArming arming = Next();
  EXPECT_EQ(dueList, (Lines{"kill * 9 30 * * a.exe", "LOG * 9 30 * * C:\\b.log"}));
  EXPECT_EQ(arming.dueMinute, 9 * 60 + 30);
  EXPECT_EQ(arming.interval, UntilNextMinute(At(9, 0)));
}

// Three KILL lines that differ at most in case shrink to one entry, which keeps the spelling of
// the first. The result is still sorted, so HIDE comes before KILL although it is last in the
// file.
TEST_F(CronSchedulerTest, CopiesAndCaseTwinsGiveOneEntryTheFirstInTheFile) {
  Schedule(
      "KILL * * * * * notepad.exe\r\n"
      "KILL * * * * * NOTEPAD.EXE\r\n"
      "KILL * * * * * notepad.exe\r\n"
      "HIDE * * * * * CALC.EXE\r\n");
  Next();
  EXPECT_EQ(dueList, (Lines{"HIDE * * * * * CALC.EXE", "KILL * * * * * notepad.exe"}));
}

TEST_F(CronSchedulerTest, ALineWithTheTimesOfTheOneBeforeIsDueAsThatOneIs) {
  const struct {
    const char* name;
    const char* schedule;
    Lines due;
  } cases[] = {
      {"the same times, other targets",
       "KILL * 10 1 * * B.EXE\r\nKILL * 10 1 * * A.EXE\r\n",
       {"KILL * 10 1 * * A.EXE", "KILL * 10 1 * * B.EXE"}},
      {"a last field that only starts alike",
       "KILL * 10 1 * * A.EXE\r\nKILL * 10 1 * *5 B.EXE\r\n",
       {"KILL * 10 1 * * A.EXE"}},
      {"a line that ends with its times",
       "KILL * 10 1 * *\r\nKILL * 10 1 * * A.EXE\r\n",
       {"KILL * 10 1 * *", "KILL * 10 1 * * A.EXE"}},
      {"a field missing, then there", "KILL * 10 1 *\r\nKILL * 10 1 * * A.EXE\r\n", {"KILL * 10 1 * * A.EXE"}},
      {"an earlier minute between the two",
       "KILL * 10 5 * * A.EXE\r\nKILL * 10 1 * * B.EXE\r\nKILL * 10 5 * * C.EXE\r\n",
       {"KILL * 10 1 * * B.EXE"}},
  };
  for (const auto& c : cases) {
    Schedule(c.schedule);
    clock.now.timeOfDay = At(10, 0, 0, 500);
    CronScheduler fresh(clock, collation, files, codePages, kFile, dueList);
    fresh.ScheduleNext();
    EXPECT_EQ(dueList, c.due) << c.name;
  }
}

TEST_F(CronSchedulerTest, DatesMustStandInTheDayMonthAndWeekdayFields) {
  const struct {
    const char* line;
    LocalDate date;
    bool due;
  } cases[] = {
      {"LOG * 12 0 * 2-6 x", {2024, 6, 15, 7}, false},  // Saturday
      {"LOG * 12 0 * 2-6 x", {2024, 6, 16, 1}, false},  // Sunday
      {"LOG * 12 0 * 2-6 x", {2024, 6, 17, 2}, true},
      {"LOG * 12 0 * 2-6 x", {2024, 6, 21, 6}, true},
      {"LOG 1,15 12 0 * * x", {2024, 6, 15, 7}, true},
      {"LOG 1,15 12 0 * * x", {2024, 6, 14, 6}, false},
      {"LOG * 12 0 1-5 * x", {2024, 6, 14, 6}, false},
      {"LOG * 12 0 6 * x", {2024, 6, 14, 6}, true},
      {"LOG * 12 0 * *", {2024, 6, 14, 6}, true},  // no target is still due
      {"LOG * 12 0 *", {2024, 6, 14, 6}, false},   // a missing field is empty
      {"LOG", {2024, 6, 14, 6}, false},
      // The show number of a hidden RUN line is no field: due on the 14th.
      {"&RUN 2 * * * * * C:\\hidden.exe", {2024, 6, 14, 6}, true},
      {"&RUN 2 * * * * * C:\\hidden.exe", {2024, 6, 2, 1}, true},
  };
  for (const auto& c : cases) {
    Schedule(c.line);
    clock.now = {c.date, At(1, 0, 0, 1)};
    CronScheduler fresh(clock, collation, files, codePages, kFile, dueList);
    fresh.ScheduleNext();
    EXPECT_EQ(!dueList.empty(), c.due) << c.line << " on day " << c.date.day;
  }
}

// Covers the end of a month, of February in both kinds of year and of the year, and the step from
// weekday 7 to 1.
TEST_F(CronSchedulerTest, Day31IsNeverReachedInAMonthOf30Days) {
  EXPECT_EQ(DayAfter({2024, 6, 30, 1}), (LocalDate{2024, 7, 1, 2}));
  EXPECT_EQ(DayAfter({2023, 2, 28, 3}), (LocalDate{2023, 3, 1, 4}));
  EXPECT_EQ(DayAfter({2024, 2, 28, 4}), (LocalDate{2024, 2, 29, 5}));
  EXPECT_EQ(DayAfter({2024, 11, 30, 7}), (LocalDate{2024, 12, 1, 1}));
  EXPECT_EQ(DayAfter({2024, 12, 31, 7}), (LocalDate{2025, 1, 1, 1}));
  // Equality of dates leaves the weekday out, as the leap year test shows by comparing with a
  // weekday of 0, so the wrap from 7 to 1 needs a check of its own.
  EXPECT_EQ(DayAfter({2024, 12, 31, 7}).weekday, 1);

  // Late on 30 June the midnight looked at is that of 1 July.
  clock.now = {{2024, 6, 30, 1}, At(23, 0)};
  Schedule("KILL 31 * * * * a.exe\r\n");
  Next();
  EXPECT_TRUE(dueList.empty());
  // 1 July 2024 is a Monday, so day 1, month 7 and weekday 2 must all be taken from the date after
  // the clock's. The line for day 31 stays out because 30 June is followed by day 1.
  Schedule("KILL 31 * * * * a.exe\r\nKILL 1 0 0 7 2 b.exe\r\n");
  Next();
  EXPECT_EQ(dueList, Lines{"KILL 1 0 0 7 2 b.exe"});
}

// The guide's ranges: minutes 0 to 59, hours 0 to 23, days 1 to 31, months
// 1 to 12, weekdays 1 to 7. A value just past one is due at no minute, not
// at the one after the last (11:00 for 10:60, midnight for 24:00, ...).
TEST_F(CronSchedulerTest, AValueJustPastItsFieldsRangeIsNeverDue) {
  const struct {
    const char* line;
    LocalMoment at;  // on the way to the minute it would wrap to
    int dueMinute;   // -1: nothing due
  } cases[] = {
      {"LOG * 10 59 * * x", {{2024, 6, 14, 6}, At(10, 58, 30)}, 10 * 60 + 59},
      {"LOG * 10 60 * * x", {{2024, 6, 14, 6}, At(10, 58, 30)}, -1},
      {"LOG * 11 0,60 * * x", {{2024, 6, 14, 6}, At(10, 59, 30)}, 11 * 60},
      {"LOG * 23 0 * * x", {{2024, 6, 14, 6}, At(22, 59, 30)}, 23 * 60},
      {"LOG * 24 0 * * x", {{2024, 6, 14, 6}, At(22, 58, 30)}, -1},
      {"LOG * 24 0 * * x", {{2024, 6, 14, 6}, At(23, 59, 30)}, -1},
      {"LOG 31 * * * * x", {{2024, 5, 31, 6}, At(0, 0)}, 0},
      {"LOG 32 * * * * x", {{2024, 5, 31, 6}, At(23, 59, 30)}, -1},
      {"LOG * * * 12 * x", {{2024, 12, 31, 3}, At(23, 59)}, 23 * 60 + 59},
      {"LOG * * * 13 * x", {{2024, 12, 31, 3}, At(23, 59, 30)}, -1},
      {"LOG * * * * 7 x", {{2024, 6, 15, 7}, At(23, 59)}, 23 * 60 + 59},
      {"LOG * * * * 8 x", {{2024, 6, 15, 7}, At(23, 59, 30)}, -1},
  };
  for (const auto& c : cases) {
    Schedule(c.line);
    clock.now = c.at;
    CronScheduler fresh(clock, collation, files, codePages, kFile, dueList);
    const TimerArming arming = fresh.ScheduleNext();
    EXPECT_EQ(!dueList.empty(), c.dueMinute >= 0) << c.line;
    if (c.dueMinute >= 0) {
      EXPECT_EQ(arming.dueMinute, c.dueMinute) << c.line;
    }
  }
}

TEST_F(CronSchedulerTest, February29ComesOnlyInALeapYearAndACenturyIsOneOnlyEvery400Years) {
  const struct {
    LocalDate february28;
    bool leap;
  } cases[] = {
      {{2100, 2, 28, 1}, false}, {{2000, 2, 28, 2}, true}, {{2024, 2, 28, 4}, true}, {{2023, 2, 28, 3}, false}};
  for (const auto& c : cases) {
    const LocalDate next = DayAfter(c.february28);
    EXPECT_EQ(next, (c.leap ? LocalDate{c.february28.year, 2, 29, 0} : LocalDate{c.february28.year, 3, 1, 0}))
        << c.february28.year;
    EXPECT_EQ(next.weekday, c.february28.weekday + 1) << c.february28.year;
    // Late on the 28th the midnight looked at is that of the day after.
    Schedule("LOG 29 0 0 2 * C:\\leap.log\r\nLOG 1 0 0 3 * C:\\march.log\r\n");
    clock.now = {c.february28, At(23, 59, 30)};
    CronScheduler fresh(clock, collation, files, codePages, kFile, dueList);
    fresh.ScheduleNext();
    EXPECT_EQ(dueList, Lines{c.leap ? "LOG 29 0 0 2 * C:\\leap.log" : "LOG 1 0 0 3 * C:\\march.log"})
        << c.february28.year;
  }
}

// A file that exists but yields nothing clears the list, while a file that is not there leaves it
// alone. In the last case the hours 1-9 are over at 10:00 and do not hold hour 0, so midnight has
// no line either.
TEST_F(CronSchedulerTest, WithNothingMoreTodayTheTimerWaitsForMidnight) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"blank and marker-only lines", "\r\n   \r\n#\r\n& \r\n"},
      {"all done today", "LOG * 8 0 * * C:\\a.log\r\nRUN 0 * 1-9 * * * x\r\n"},
  };
  for (const auto& c : cases) {
    Schedule(c.bytes);
    // A leftover entry proves that the look empties the list, even for a file of no bytes.
    dueList = {"old"};
    clock.Set(10, 0, 5, 300);
    TimerArming arming = Next();
    EXPECT_TRUE(dueList.empty()) << c.name;
    ExpectArmedForMidnight(arming, clock.now.date, c.name);
    EXPECT_EQ(arming.interval, UntilNextMinute(At(10, 0, 5, 300))) << c.name;
  }
}

TEST_F(CronSchedulerTest, LinesDueAtMidnightAreCollectedTheDayBefore) {
  Schedule("LOG * 0 0 * 7 C:\\saturday.log\r\nLOG * 0 0 * 6 C:\\friday.log\r\n");
  clock.now = {{2024, 6, 14, 6}, At(23, 59, 30)};  // Friday
  TimerArming arming = Next();
  EXPECT_EQ(dueList, Lines{"LOG * 0 0 * 7 C:\\saturday.log"});
  EXPECT_EQ(arming.interval, At(0, 0, 30) + kPastTheMinute);
}

TEST_F(CronSchedulerTest, WithoutAFileTheTimerLooksForOneEveryMinuteAndTheDueListIsKept) {
  dueList = {"LOG * * * * * kept"};
  clock.Set(10, 4, 30);
  TimerArming arming = Next();
  EXPECT_TRUE(arming.enabled);
  EXPECT_EQ(arming.interval, UntilNextMinute(At(10, 4, 30)));
  EXPECT_EQ(dueList, Lines{"LOG * * * * * kept"});
  clock.Set(10, 5, 0, 20);
  EXPECT_FALSE(scheduler.TakeDueMinute().carryOut);
}

// A leading "#" or "&" is passed over when the times are read but stays in the entry, so whoever
// carries out the line can still see it. The markers also take part in the sorting.
TEST_F(CronSchedulerTest, MarkedLinesAreDueAndEnterTheListAsWritten) {
  Schedule("#KILL 14 9 30 6 * NOTEPAD.EXE\r\n&LOG * 9 30 * * C:\\h.log\r\nLOG * 9 31 * * C:\\late.log\r\n");
  clock.Set(9, 0);
  Next();
  EXPECT_EQ(dueList, (Lines{"#KILL 14 9 30 6 * NOTEPAD.EXE", "&LOG * 9 30 * * C:\\h.log"}));
}

// As many editors save it: a byte-order mark before the first line, and tabs
// between the fields. Both scans read the lines so: the next wake-up, and the
// catch-up after the clock moved on.
TEST_F(CronSchedulerTest, AByteOrderMarkAndTabsAsEditorsWriteThem) {
  const std::string first = "#KILL\t14\t9\t30\t6\t*\tNOTEPAD.EXE";
  const std::string second = "RUN \t2\t*\t9 30\t*\t*\tcalc.exe";
  Schedule("\xEF\xBB\xBF" + first + "\r\n" + second + "\r\n");
  clock.Set(9, 0);
  EXPECT_EQ(Next().dueMinute, 9 * 60 + 30);
  EXPECT_EQ(dueList, (Lines{first, second}));  // the mark is no part of the first line

  CronScheduler catchingUp(clock, collation, files, codePages, kFile, dueList);
  clock.Set(9, 29, 30);
  catchingUp.ScheduleNext();
  clock.Set(9, 31, 0, 10);  // the 9:30 wake-up came late
  catchingUp.TakeDueMinute();
  catchingUp.ScheduleNext();
  EXPECT_EQ(dueList, (Lines{first, second}));
}

TEST_F(CronSchedulerTest, ARangeWhoseEndsAreEqualHoldsThatValue) {
  Schedule("LOG * 7-7 7-7 * * C:\\seven.log\r\n");
  clock.Set(6, 0);
  EXPECT_EQ(Next().dueMinute, 7 * 60 + 7);
  EXPECT_EQ(dueList.size(), 1u);
}

TEST_F(CronSchedulerTest, TheShowModeOfARunLineIsNotAField) {
  Schedule("RUN 2 * * * * * C:\\every.exe\r\n");
  clock.Set(10, 0, 0, 500);
  TimerArming arming = Next();
  EXPECT_EQ(dueList, Lines{"RUN 2 * * * * * C:\\every.exe"});
  EXPECT_EQ(arming.interval, 59500 + kPastTheMinute);

  // Written in small letters it is a RUN line all the same, as the dispatcher
  // reads it: the 2 is its show mode, not the days of the month.
  Schedule("run 2 * * * * * C:\\every.exe\r\n");
  Next();
  EXPECT_EQ(dueList, Lines{"run 2 * * * * * C:\\every.exe"});
  Schedule("Run 2 1 * * * * C:\\every.exe\r\n");
  Next();
  EXPECT_TRUE(dueList.empty()) << "due on the 1st only";
}

TEST(CronSchedulerDueLines, TodaysEarliestOrElseMidnightsWithTheirMarkers) {
  const std::string today =
      "LOG * 10 0 * * C:\\later.log\r\n"
      "KILL * 9 30 * * b.exe\r\n"
      "#KILL 14 9 30 6 * a.exe\r\n"
      "LOG * 11 0 * * C:\\b.log\r\n"
      "&HIDE * 9 30 * * c.exe";
  const std::string midnight =
      "LOG 15 0 0 * * C:\\midnight.log\r\n"
      "KILL 14 8 0 * * gone.exe\r\n"
      "KILL * 0 0 * * a.exe\r\n";
  const struct {
    const std::string& bytes;
    Lines due;
  } cases[] = {
      {today, {"#KILL 14 9 30 6 * a.exe", "&HIDE * 9 30 * * c.exe", "KILL * 9 30 * * b.exe"}},
      {midnight, {"KILL * 0 0 * * a.exe", "LOG 15 0 0 * * C:\\midnight.log"}},
  };
  FakeClock clock;
  clock.Set(9, 0);
  FakeCollation collation;
  FakeCodePages codePages;
  for (const auto& c : cases) {
    MemoryFiles files;
    files.files[kFile] = c.bytes;
    Lines dueList;
    CronScheduler scheduler(clock, collation, files, codePages, kFile, dueList);
    EXPECT_TRUE(scheduler.ScheduleNext().enabled);
    EXPECT_EQ(dueList, c.due) << c.bytes;
  }
}

TEST_F(CronSchedulerTest, TheTimerLooksAgainEveryMinuteAndFiresJustAfterTheDueMinuteBegins) {
  Schedule("LOG * 10 5 * * C:\\a.log\r\n");
  clock.Set(10, 0, 5, 300);
  TimerArming arming = Next();
  std::vector<uint32_t> wakeUps;
  DueMinute due;
  while (!due.reached && wakeUps.size() < 10) {
    EXPECT_LE(arming.interval, kMillisecondsPerMinute + kPastTheMinute);
    clock.now.timeOfDay += arming.interval;
    wakeUps.push_back(clock.now.timeOfDay);
    due = scheduler.TakeDueMinute();
    if (!due.reached) {
      EXPECT_FALSE(due.carryOut);
    }
    arming = Next();
  }
  EXPECT_EQ(wakeUps, (std::vector<uint32_t>{At(10, 1, 0, 20), At(10, 2, 0, 20), At(10, 3, 0, 20), At(10, 4, 0, 20),
                                            At(10, 5, 0, 20)}));
  EXPECT_TRUE(due.carryOut);
}

// The start itself counts, and -1 means that no minute is left on the day. From 10:31 the hours
// 8-17 with minute 30 give 11:30, because hour 10 has no minute left; from 17:31 there is no later
// hour. An empty field holds no value, so nothing is due.
TEST(FirstDueMinute, FindsTheFirstHourAndMinuteAtOrAfterTheStart) {
  const struct {
    const char* hours;
    const char* minutes;
    int from;
    int first;
  } cases[] = {
      {"*", "*", 0, 0},
      {"8-17", "30", 10 * 60, 10 * 60 + 30},
      {"8-17", "30", 10 * 60 + 30, 10 * 60 + 30},
      {"8-17", "30", 10 * 60 + 31, 11 * 60 + 30},
      {"8-17", "0,30", 17 * 60 + 31, -1},
      {"8,12", "5,59", 8 * 60 + 59, 8 * 60 + 59},
      {"8,12", "5,59", 9 * 60, 12 * 60 + 5},
      {"0-59", "0", 23 * 60 + 1, -1},  // hours beyond 23 do not exist
      {"23", "59", 23 * 60 + 59, 23 * 60 + 59},
      {"*", "*", kMinutesPerDay, -1},
      {"24", "0", 0, -1},  // hour 24 is no midnight
      {"*", "", 0, -1},
      {"", "*", 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstDueMinute(ParseFieldSetOf(c.hours), ParseFieldSetOf(c.minutes), c.from), c.first)
        << c.hours << ' ' << c.minutes << " from " << c.from;
  }
}

// This form checks the date first and then searches that day alone, with no look at the next
// midnight. From 10:06 the 10:05 line therefore gives -1, as does a day, month or weekday that
// does not fit.
TEST(FirstDueMinute, OnADateTheDayMonthAndWeekdayMustStandInTheirFields) {
  const struct {
    const char* line;
    LocalDate date;
    int from;
    int first;
  } cases[] = {
      {"LOG 14 10 5 6 6 x", {2024, 6, 14, 6}, 0, 10 * 60 + 5}, {"LOG 14 10 5 6 6 x", {2024, 6, 14, 6}, 10 * 60 + 6, -1},
      {"LOG 14 10 5 6 7 x", {2024, 6, 14, 6}, 0, -1},          {"LOG 13 10 5 6 6 x", {2024, 6, 14, 6}, 0, -1},
      {"LOG 14 10 5 7 6 x", {2024, 6, 14, 6}, 0, -1},          {"RUN 2 * 0 0 * * x", {2024, 6, 15, 7}, 0, 0},
  };
  for (const auto& c : cases) {
    ScheduleTimes times;
    // A line whose times cannot be read ends the test here, since the search below would work on
    // times that were not filled in.
    ASSERT_TRUE(ReadScheduleTimes(c.line, times)) << c.line;
    EXPECT_EQ(FirstDueMinute(times, c.date, c.from), c.first) << c.line << " from " << c.from;
  }
}

// The wake-up side: what is carried out, and when.
class WakeUpTest : public CronSchedulerTest {};

TEST_F(WakeUpTest, AWakeUpBeforeTheDueMinuteCarriesOutNothing) {
  Schedule("LOG * 10 15 * * C:\\a.log\r\n");
  clock.Set(10, 14, 59, 990);
  Next();
  clock.Set(10, 14, 59, 995);  // fired early, or the clock was set back
  EXPECT_FALSE(scheduler.TakeDueMinute().carryOut);
  TimerArming arming = Next();
  EXPECT_EQ(arming.interval, 5 + kPastTheMinute);
  clock.Set(10, 15, 0, 30);
  DueMinute due = scheduler.TakeDueMinute();
  ASSERT_TRUE(due.carryOut);
  EXPECT_EQ(due.minute, 10 * 60 + 15);
  EXPECT_EQ(due.date, clock.now.date);
  EXPECT_EQ(due.lines, Lines{"LOG * 10 15 * * C:\\a.log"});
  EXPECT_FALSE(scheduler.TakeDueMinute().carryOut);  // once only
}

TEST_F(WakeUpTest, ACarriedOutMinuteIsNotChosenAgainEvenWhenTheClockGoesBack) {
  Schedule("LOG * 10 15,16 * * C:\\a.log\r\n");
  clock.Set(10, 15);
  Next();
  ASSERT_TRUE(scheduler.TakeDueMinute().carryOut);
  Next();  // still at 10:15:00.000
  TimerArming arming = Next();
  EXPECT_EQ(arming.interval, At(0, 1) + kPastTheMinute);

  clock.Set(10, 0);  // set back; 10:15 is done for today
  Next();
  clock.Set(10, 15);
  EXPECT_FALSE(scheduler.TakeDueMinute().carryOut);
  clock.Set(10, 16);
  EXPECT_EQ(scheduler.TakeDueMinute().minute, 10 * 60 + 16);

  clock.now.date = DayAfter(clock.now.date);  // another day counts again
  clock.Set(10, 0);
  Next();
  clock.Set(10, 15, 0, 20);
  EXPECT_TRUE(scheduler.TakeDueMinute().carryOut);
}

TEST_F(WakeUpTest, AMidnightCarriedOutIsNotCollectedAgainWhenTheClockGoesBackOverIt) {
  Schedule("LOG * 0 0 * * C:\\midnight.log\r\n");
  clock.Set(23, 59, 59, 990);
  Next();
  clock.now = {DayAfter(clock.now.date), At(0, 0, 0, 10)};
  ASSERT_TRUE(scheduler.TakeDueMinute().carryOut);
  clock.now = {{2024, 6, 14, 6}, At(23, 59, 30)};  // set back before that midnight
  TimerArming arming = Next();
  EXPECT_TRUE(dueList.empty());
  EXPECT_EQ(arming.interval, At(0, 0, 30) + kPastTheMinute);
}

TEST_F(WakeUpTest, AnArmedMinuteStillCountsWhenRecomputedAfterItBegan) {
  Schedule("LOG * 10 15 * * C:\\a.log\r\nLOG * 11 0 * * C:\\b.log\r\n");
  clock.Set(10, 14, 59);
  Next();
  clock.Set(10, 15, 0, 5);  // the editor saves before the timer fires
  TimerArming arming = Next();
  EXPECT_EQ(dueList, Lines{"LOG * 10 15 * * C:\\a.log"});
  EXPECT_EQ(arming.interval, kPastTheMinute - 5);
  EXPECT_TRUE(scheduler.TakeDueMinute().carryOut);
}

TEST_F(WakeUpTest, MinutesThatPassWhileTheLinesAreCarriedOutAreCaughtUpOnce) {
  Schedule("LOG * 10 5,6,7 * * C:\\a.log\r\nKILL * 10 6 * * B.EXE\r\nKILL * 10 7 * * C.EXE\r\n");
  clock.Set(10, 4, 59, 990);
  Next();
  clock.Set(10, 5, 0, 30);
  ASSERT_TRUE(scheduler.TakeDueMinute().carryOut);
  clock.Set(10, 7, 0, 500);  // a slow program start, or the clock moved on meanwhile
  TimerArming arming = Next();
  EXPECT_EQ(arming.interval, 10u);  // the system's shortest timer: the lines are carried out at once
  EXPECT_EQ(dueList, (Lines{"KILL * 10 6 * * B.EXE", "KILL * 10 7 * * C.EXE", "LOG * 10 5,6,7 * * C:\\a.log"}));
  clock.Set(10, 7, 0, 510);
  DueMinute due = scheduler.TakeDueMinute();
  ASSERT_TRUE(due.carryOut);
  EXPECT_EQ(due.minute, 10 * 60 + 7);
  Next();
  EXPECT_TRUE(dueList.empty()) << "nothing more today";
}

// Another program, or a text editor, writes the file while Vantor runs: at
// the wake-up for a minute the file as it stands then decides what runs.
TEST_F(WakeUpTest, WhatTheFileSaysAtTheWakeUpIsWhatRuns) {
  const std::string kKill = "KILL * 10 5 * * B.EXE";
  const struct {
    const char* name;
    const char* before;  // null: no file
    uint32_t editAt;
    const char* after;  // null: deleted
    Lines carried;      // at 10:05
  } cases[] = {
      {"a line added 15 s before its minute",
       "LOG * 11 0 * * C:\\later.log\r\n",
       At(10, 4, 45),
       "LOG * 11 0 * * C:\\later.log\r\nKILL * 10 5 * * B.EXE\r\n",
       {kKill}},
      {"to a file with nothing more due today",
       "LOG * 8 0 * * C:\\early.log\r\n",
       At(10, 4, 45),
       "KILL * 10 5 * * B.EXE\r\n",
       {kKill}},
      {"a line deleted 40 s before its minute",
       "KILL * 10 5 * * B.EXE\r\nLOG * 11 0 * * C:\\later.log\r\n",
       At(10, 4, 20),
       "LOG * 11 0 * * C:\\later.log\r\n",
       {}},
      {"a line changed 1 s before its minute",
       "KILL * 10 5 * * B.EXE\r\n",
       At(10, 4, 59),
       "KILL * 10 5 * * C.EXE\r\n",
       {"KILL * 10 5 * * C.EXE"}},
      {"saved as the minute begins, before the wake-up",
       "LOG * 8 0 * * C:\\early.log\r\n",
       At(10, 5, 0, 10),
       "KILL * 10 5 * * B.EXE\r\n",
       {kKill}},
      {"the file deleted", "KILL * 10 5 * * B.EXE\r\n", At(10, 4, 30), nullptr, {}},
      {"a file created while running", nullptr, At(10, 4, 30), "KILL * 10 5 * * B.EXE\r\n", {kKill}},
  };
  for (const auto& c : cases) {
    files.files.clear();
    if (c.before) Schedule(c.before);
    CronScheduler fresh(clock, collation, files, codePages, kFile, dueList);
    clock.Set(10, 4, 0, 20);  // the wake-up of the minute before
    TimerArming arming = fresh.ScheduleNext();
    ASSERT_TRUE(arming.enabled) << c.name;
    EXPECT_EQ(arming.interval, UntilNextMinute(At(10, 4, 0, 20))) << c.name;
    files.files.erase(kFile);
    if (c.after) Schedule(c.after);
    clock.now.timeOfDay = At(10, 4, 0, 20) + arming.interval;
    ASSERT_LT(c.editAt, clock.now.timeOfDay) << c.name;
    const DueMinute due = fresh.TakeDueMinute();
    EXPECT_EQ(due.carryOut, !c.carried.empty()) << c.name;
    EXPECT_EQ(due.lines, c.carried) << c.name;
    if (due.carryOut) {
      EXPECT_EQ(due.minute, 10 * 60 + 5) << c.name;
    }
  }
}

// The guide: on a drive that keeps file times to 2 seconds (FAT), a change
// that leaves the size as it was, saved within 2 seconds after Vantor last
// read the file, "counts only from the minute after the next".
TEST_F(WakeUpTest, AChangeThatKeepsTheStampCountsFromTheMinuteAfterTheNext) {
  struct CoarseFiles : MemoryFiles {
    FileStamp Stamp(const std::string& path) const override {
      FileStamp stamp = MemoryFiles::Stamp(path);
      stamp.lastWrite = 0;  // the same 2-second step all along
      return stamp;
    }
  } coarse;
  coarse.files[kFile] = "KILL * 10 5,6 * * B.EXE\r\n";
  CronScheduler onFat(clock, collation, coarse, codePages, kFile, dueList);
  clock.Set(10, 4, 0, 20);
  onFat.ScheduleNext();
  coarse.files[kFile] = "KILL * 10 5,6 * * C.EXE\r\n";  // a second later
  clock.Set(10, 5, 0, 20);
  EXPECT_EQ(onFat.TakeDueMinute().lines, Lines{"KILL * 10 5,6 * * B.EXE"});
  onFat.ScheduleNext();
  clock.Set(10, 6, 0, 20);
  EXPECT_EQ(onFat.TakeDueMinute().lines, Lines{"KILL * 10 5,6 * * C.EXE"});
}

// What the history records: a wake-up that carries out the lines of minutes
// the clock skipped says from which minute on, and a look that finds the
// clock set anew says so.
TEST_F(WakeUpTest, TheLooksSayWhenTheyCatchUpAndWhenTheClockWasSetAnew) {
  Schedule(
      "LOG * 10 5 * * C:\\a.log\r\nLOG * 10 30 * * C:\\b.log\r\nLOG * 11 6 * * C:\\d.log\r\n"
      "LOG * 15 7 * * C:\\c.log\r\n");
  clock.Set(10, 4, 0, 20);
  EXPECT_EQ(Next().clock, ClockMove::kWithinLimit);
  clock.Set(11, 5, 0, 20);  // an hour forward while the timer ran
  DueMinute due = scheduler.TakeDueMinute();
  EXPECT_EQ(due.clock, ClockMove::kWithinLimit);
  EXPECT_FALSE(due.carryOut);
  Next();
  clock.Set(11, 5, 0, 30);
  due = scheduler.TakeDueMinute();
  ASSERT_TRUE(due.carryOut);
  EXPECT_EQ(due.lines, (Lines{"LOG * 10 30 * * C:\\b.log", "LOG * 10 5 * * C:\\a.log"}));
  ASSERT_TRUE(due.caughtUpFrom);
  EXPECT_EQ(due.caughtUpFrom->minute, 10 * 60 + 5);
  EXPECT_EQ(due.caughtUpFrom->date, clock.now.date);

  Next();
  clock.Set(11, 6, 0, 20);
  due = scheduler.TakeDueMinute();
  EXPECT_EQ(due.lines, Lines{"LOG * 11 6 * * C:\\d.log"});
  EXPECT_FALSE(due.caughtUpFrom) << "a minute of its own";
  Next();
  clock.Set(15, 7, 0, 20);  // four hours on, at a wake-up
  due = scheduler.TakeDueMinute();
  EXPECT_EQ(due.clock, ClockMove::kSetAnew);
  EXPECT_FALSE(due.carryOut);
  clock.Set(11, 0);  // and back again, at a look of its own
  EXPECT_EQ(Next().clock, ClockMove::kSetAnew);
}

// The fake counts its reads, and the count may not rise between the look and the take: the wake-up
// must learn that the file is the same without reading it again.
TEST_F(WakeUpTest, AnUnchangedFileIsNotReadAgainAtTheWakeUp) {
  Schedule("KILL * 10 5 * * B.EXE\r\n");
  clock.Set(10, 4, 0, 20);
  Next();
  const int reads = files.reads;
  clock.Set(10, 5, 0, 20);
  EXPECT_TRUE(scheduler.TakeDueMinute().carryOut);
  EXPECT_EQ(files.reads, reads);
}

// The clock moves forward without notice between two wake-ups; the guide:
// "If the clock moves forward by up to 3 hours, the lines due in the skipped
// minutes are carried out once, right after the move".
TEST_F(WakeUpTest, AMoveForwardCatchesUpTheSkippedMinutesOnceAcrossHoursAndMidnight) {
  const struct {
    const char* name;
    uint32_t at;        // the look before the move, on Friday 14 June
    uint32_t moved;     // milliseconds
    const char* lines;  // due from the look on
    int firstMinute;    // of the day the wake-up after the move lands in
    Lines carried;      // there
  } cases[] = {
      {"from hour 22 into hour 23",
       At(22, 50, 30),
       At(0, 30),
       "LOG * 22 55 * * C:\\a.log\r\nLOG * 23 5 * * C:\\b.log\r\nLOG * 23 21 * * C:\\c.log\r\n"
       "LOG * 23 22 * * C:\\later.log\r\n",
       23 * 60 + 21,
       {"LOG * 22 55 * * C:\\a.log", "LOG * 23 21 * * C:\\c.log", "LOG * 23 5 * * C:\\b.log"}},
      {"over midnight, a line due at 00:00",
       At(23, 50, 30),
       At(0, 30),
       "LOG * 23 55 * 6 C:\\friday.log\r\nLOG 15 0 0 6 7 C:\\midnight.log\r\nLOG * 0 0 * 6 C:\\not.log\r\n"
       "LOG * 24 0 * * C:\\not.log\r\n"
       "LOG * 0 21 * * C:\\now.log\r\n",
       21,
       {"LOG * 0 21 * * C:\\now.log", "LOG * 23 55 * 6 C:\\friday.log", "LOG 15 0 0 6 7 C:\\midnight.log"}},
      {"by exactly three hours",
       At(10, 0, 30),
       At(3, 0),
       "LOG * 10 1 * * C:\\first.log\r\nLOG * 13 0 * * C:\\last.log\r\nLOG * 13 1 * * C:\\now.log\r\n",
       13 * 60 + 1,
       {"LOG * 10 1 * * C:\\first.log", "LOG * 13 0 * * C:\\last.log", "LOG * 13 1 * * C:\\now.log"}},
      {"by three hours and a minute: anew",
       At(10, 0, 30),
       At(3, 1),
       "LOG * 10 1 * * C:\\first.log\r\nLOG * 13 1 * * C:\\last.log\r\nLOG * 13 2 * * C:\\now.log\r\n",
       13 * 60 + 2,
       {"LOG * 13 2 * * C:\\now.log"}},
  };
  for (const auto& c : cases) {
    Schedule(c.lines);
    clock.now = {{2024, 6, 14, 6}, c.at};
    CronScheduler fresh(clock, collation, files, codePages, kFile, dueList);
    TimerArming arming = fresh.ScheduleNext();
    // The timer fires on time by the real clock; the local one has moved on.
    uint32_t local = c.at + arming.interval + c.moved;
    if (local >= kMillisecondsPerDay) {
      local -= kMillisecondsPerDay;
      clock.now.date = DayAfter(clock.now.date);
    }
    clock.now.timeOfDay = local;
    DueMinute due = fresh.TakeDueMinute();
    for (int look = 0; look < 3 && !due.carryOut; ++look) {
      clock.now.timeOfDay += fresh.ScheduleNext().interval;
      due = fresh.TakeDueMinute();
    }
    EXPECT_EQ(due.minute, c.firstMinute) << c.name;
    EXPECT_EQ(due.lines, c.carried) << c.name;
    fresh.ScheduleNext();
    EXPECT_EQ(dueList.size(), std::string(c.lines).find("later") != std::string::npos ? 1u : 0u)
        << c.name << ": the minutes caught up come no more";
  }
}

// A schedule written before in the old code page: the scans and the
// dispatcher see its names as the process list shows them, in UTF-8.
TEST_F(WakeUpTest, TheNamesOfAFileInTheOldCodePageAreReadConvertedByBothScansAndTheDispatcher) {
  const std::string cafeOld = "Caf\xE9", cafeUtf8 = "Caf\xC3\xA9";      // "Café"
  const std::string cremeOld = "Cr\xE8me", cremeUtf8 = "Cr\xC3\xA8me";  // "Crème"
  Schedule("KILL * 10 5 * * " + cafeOld + ".exe\r\nKILL * 10 6 * * " + cremeOld + ".exe\r\n");
  clock.Set(10, 4, 59, 990);
  Next();
  EXPECT_EQ(dueList, Lines{"KILL * 10 5 * * " + cafeUtf8 + ".exe"});
  clock.Set(10, 5, 0, 30);
  const DueMinute due = scheduler.TakeDueMinute();
  ASSERT_TRUE(due.carryOut);
  ASSERT_EQ(due.lines.size(), 1u);
  EXPECT_EQ(ParseDueLine(due.lines[0]).target, cafeUtf8 + ".exe");

  clock.Set(10, 7, 0, 500);  // 10:06 passed while the line was carried out
  Next();
  EXPECT_EQ(dueList, Lines{"KILL * 10 6 * * " + cremeUtf8 + ".exe"});

  // A program whose texts are not UTF-8 reads the bytes as they are.
  codePages.utf8 = false;
  Schedule("KILL * * * * * " + cafeOld + ".exe\r\n");
  Next();
  EXPECT_EQ(dueList, Lines{"KILL * * * * * " + cafeOld + ".exe"});
}

// The caller walks through the lines while carrying them out, and that can lead to another look
// which rewrites the due list. The lines handed out therefore have to outlive the change of both
// file and list.
TEST_F(WakeUpTest, TheLinesHandedOutAreACopy) {
  Schedule("LOG * * * * * C:\\a.log\r\n");
  Next();
  DueMinute due = scheduler.TakeDueMinute();
  ASSERT_TRUE(due.carryOut);
  Schedule("");
  clock.Set(0, 0, 0, 1);
  Next();  // a nested recomputation empties DueList under the walk
  EXPECT_TRUE(dueList.empty());
  EXPECT_EQ(due.lines, Lines{"LOG * * * * * C:\\a.log"});
}

// One simulated run of the timer on the fake clock, from two minutes before a
// midnight to past the next one; every line must be carried out exactly once
// for every minute on which it is due, whatever the timer's jitter.
class SimulatedDayTest : public CronSchedulerTest {};

using Event = std::tuple<int, int, int, std::string>;  // month, day, minute of day, line

// Runs the scheduler under random early and late wake-ups, then compares what it carried out with
// a plain minute by minute count. The span holds 1507 minutes, and the six rules give 1507 + 2 + 4
// + 1 + 1 + 6 = 1521 events.
TEST_F(SimulatedDayTest, EachLineOnceForEachDueMinute) {
  struct Rule {
    std::string line;
    std::function<bool(const LocalDate&, int hour, int minute)> due;
  };
  // Each line is paired with a condition written out by hand, so the expected events do not come
  // from the parser under test. When a line changes, its condition has to change with it.
  const std::vector<Rule> rules = {
      {"RUN 2 * * * * * C:\\every.exe", [](const LocalDate&, int, int) { return true; }},
      {"LOG * 0 0 * * C:\\midnight.log", [](const LocalDate&, int h, int m) { return h == 0 && m == 0; }},
      {"KILL 30 9-10 0,30 6 * A.EXE",
       [](const LocalDate& d, int h, int m) {
         return d.day == 30 && d.month == 6 && (h == 9 || h == 10) && (m == 0 || m == 30);
       }},
      {"#HIDE * 23 59 * 1 NOTEPAD.EXE",
       [](const LocalDate& d, int h, int m) { return d.weekday == 1 && h == 23 && m == 59; }},
      {"SHOW 1 * 59 7 * X.EXE", [](const LocalDate& d, int, int m) { return d.day == 1 && d.month == 7 && m == 59; }},
      {"&LOG * 0-1 0-2 * 2 C:\\monday.log",
       [](const LocalDate& d, int h, int m) { return d.weekday == 2 && h <= 1 && m <= 2; }},
  };
  std::string bytes;
  for (const Rule& rule : rules) bytes += rule.line + "\r\n";
  Schedule(bytes);

  const LocalMoment start{{2024, 6, 29, 7}, At(23, 58)};
  const LocalMoment end{{2024, 7, 1, 2}, At(1, 5)};
  clock.now = start;

  // The fixed seed gives the same numbers in each run, so a failure can be repeated. Taking
  // remainders instead of a library distribution keeps them the same across standard libraries
  // too.
  std::mt19937 random(1997);
  auto chance = [&](int percent) { return int(random() % 100) < percent; };
  auto advance = [&](uint32_t milliseconds) {
    uint32_t time = clock.now.timeOfDay + milliseconds;
    while (time >= kMillisecondsPerDay) {
      time -= kMillisecondsPerDay;
      clock.now.date = DayAfter(clock.now.date);
    }
    clock.now.timeOfDay = time;
  };
  auto before = [](const LocalMoment& a, const LocalMoment& b) {
    return a.date < b.date || (a.date == b.date && a.timeOfDay < b.timeOfDay);
  };

  std::vector<Event> carried;
  TimerArming arming = Next();
  while (before(clock.now, end)) {
    ASSERT_TRUE(arming.enabled);
    if (chance(5)) {
      // The editor or the timed kill recomputes while the timer is running.
      advance(random() % arming.interval);
      arming = Next();
      continue;
    }
    uint32_t late = random() % 40;
    // One time in ten the timer fires 1 to 100 ms early, otherwise 0 to 39 ms late. The test for
    // more than 100 keeps the unsigned subtraction from going below 0. As the margin is only 20
    // ms, many early wake-ups fall before the minute and must carry out nothing.
    advance(chance(10) && arming.interval > 100 ? arming.interval - 1 - random() % 100 : arming.interval + late);
    DueMinute due = scheduler.TakeDueMinute();
    // The last wake-up may land past the end, where the expected list has already stopped, so such
    // a minute is left out here as well.
    if (due.carryOut && before({due.date, due.minute * kMillisecondsPerMinute}, end)) {
      for (const std::string& line : due.lines) carried.emplace_back(due.date.month, due.date.day, due.minute, line);
      // Up to 199 ms pass before the timer is armed again, so the next look starts well inside the
      // minute just carried out and must not choose it again.
      advance(random() % 200);  // carrying out takes a while
    }
    arming = Next();
  }

  std::vector<Event> expected;
  for (LocalMoment at = start; before(at, end);) {
    int minute = at.timeOfDay / kMillisecondsPerMinute;
    for (const Rule& rule : rules)
      if (rule.due(at.date, minute / 60, minute % 60))
        expected.emplace_back(at.date.month, at.date.day, minute, rule.line);
    at.timeOfDay += kMillisecondsPerMinute;
    // The start lies on a whole minute and the steps are whole minutes, so the end of the day is
    // hit exactly and a test for equality is enough.
    if (at.timeOfDay == kMillisecondsPerDay) {
      at.timeOfDay = 0;
      at.date = DayAfter(at.date);
    }
  }
  // Inside one minute the lines come in collation order; compare as sets.
  std::sort(carried.begin(), carried.end());
  // Both lists must be sorted by the same order for the differences below. They keep duplicates,
  // so a line carried out twice in one minute shows up under extra, and one that was skipped under
  // missing.
  std::sort(expected.begin(), expected.end());
  std::vector<Event> extra, missing;
  std::set_difference(carried.begin(), carried.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  std::set_difference(expected.begin(), expected.end(), carried.begin(), carried.end(), std::back_inserter(missing));
  EXPECT_EQ(extra, std::vector<Event>{});
  EXPECT_EQ(missing, std::vector<Event>{});
  EXPECT_EQ(carried.size(), expected.size());
}

}  // namespace
