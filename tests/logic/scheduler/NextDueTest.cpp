// When a line is next due, as the editor shows it: checked against the
// scheduler itself, driven minute by minute on the fake clock as its timer
// drives it, and against the calendar where the scheduler would need years.
#include "scheduler/NextDue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/CronScheduler.h"

namespace {

const char kFile[] = "C:\\TOOLS\\WATCH.sch";

struct Found {
  bool due;
  LocalDate date;
  int minute;
};

// The first minute the scheduler carries the line out at, from `start`,
// looking no further than `days`.
Found SchedulerFinds(const std::string& line, const LocalMoment& start, int days) {
  FakeClock clock;
  clock.now = start;
  FakeCollation collation;
  FakeCodePages codePages;
  MemoryFiles files;
  files.files[kFile] = line + "\r\n";
  std::vector<std::string> dueList;
  CronScheduler scheduler(clock, collation, files, codePages, kFile, dueList);
  TimerArming arming = scheduler.ScheduleNext();
  const int64_t end = DayNumber(start.date) + days;
  while (DayNumber(clock.now.date) < end) {
    // The timer fires when it was set to.
    int64_t time = clock.now.timeOfDay + int64_t{arming.interval};
    while (time >= kMillisecondsPerDay) {
      time -= kMillisecondsPerDay;
      clock.now.date = DayAfter(clock.now.date);
    }
    clock.now.timeOfDay = static_cast<uint32_t>(time);
    const DueMinute due = scheduler.TakeDueMinute();
    if (due.carryOut) return {true, due.date, due.minute};
    arming = scheduler.ScheduleNext();
  }
  return {false, {}, 0};
}

struct Case {
  const char* line;
  LocalDate from;
  uint32_t at;
  LocalDate date;  // expected
  int hour, minute;
};

// Fri 14 June 2024 and its neighbours; the weekday is 1 for Sunday.
const LocalDate kFriday{2024, 6, 14, 6};

// The guide's examples, and the month, leap-day and midnight boundaries.
const Case kCases[] = {
    {"RUN 0 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE", kFriday, At(8, 30), kFriday, 8, 30},
    {"RUN 0 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE", kFriday, At(8, 30, 0, 1), {2024, 6, 17, 2}, 8, 30},
    {"KILL * 18 0 * * NOTEPAD.EXE", kFriday, At(18, 0, 1), {2024, 6, 15, 7}, 18, 0},
    {"LOG * * 0,30 * * C:\\LOGS\\processes.log", kFriday, At(10, 1), kFriday, 10, 30},
    {"HIDE * 9-17 0 * 2-6 C:\\TOOLS\\MONITOR.EXE", kFriday, At(17, 0, 5), {2024, 6, 17, 2}, 9, 0},
    {"SHOW * 18 5 * 2-6 MONITOR.EXE", kFriday, At(18, 4, 59), kFriday, 18, 5},
    {"LOG * 0 0 * * C:\\a.log", kFriday, At(23, 59, 30), {2024, 6, 15, 7}, 0, 0},
    {"LOG * 23 59 * * C:\\a.log", kFriday, At(23, 59), kFriday, 23, 59},
    {"LOG 1 0 0 * * C:\\a.log", {2024, 6, 30, 1}, At(12, 0), {2024, 7, 1, 2}, 0, 0},
    {"LOG 1 * * 1 * C:\\a.log", {2024, 12, 31, 3}, At(23, 59, 0, 1), {2025, 1, 1, 4}, 0, 0},
    {"LOG 29 12 0 2 * C:\\a.log", {2024, 2, 28, 4}, At(12, 0, 1), {2024, 2, 29, 5}, 12, 0},
    {"LOG 1 12 0 3 * C:\\a.log", {2024, 2, 28, 4}, At(13, 0), {2024, 3, 1, 6}, 12, 0},
    {"LOG 31 6 0 * * C:\\a.log", {2024, 4, 29, 2}, At(7, 0), {2024, 5, 31, 6}, 6, 0},
    {"#KILL 14 9 30 6 * NOTEPAD.EXE", kFriday, At(9, 29, 59, 999), kFriday, 9, 30},
    {"&LOG * 10 15 * * C:\\a.log", kFriday, At(10, 15), kFriday, 10, 15},
};

std::string Name(const Case& c) {
  return std::string(c.line) + " from " + std::to_string(c.from.year) + "-" + std::to_string(c.from.month) + "-" +
         std::to_string(c.from.day) + " at " + std::to_string(c.at) + " ms";
}

TEST(NextDue, IsTheMinuteTheSchedulerCarriesTheLineOutAt) {
  for (const Case& c : kCases) {
    const LocalMoment from{c.from, c.at};
    const NextDue next = NextDueMinute(c.line, from);
    ASSERT_TRUE(next.due) << Name(c) << ": " << next.neverDue;
    EXPECT_EQ(next.date, c.date) << Name(c);
    EXPECT_EQ(next.date.weekday, c.date.weekday) << Name(c);
    EXPECT_EQ(next.minute, c.hour * 60 + c.minute) << Name(c);
    // Within the days of the expected minute, the scheduler finds it too.
    const int days = static_cast<int>(DayNumber(c.date) - DayNumber(c.from)) + 1;
    const Found found = SchedulerFinds(c.line, from, days);
    ASSERT_TRUE(found.due) << Name(c) << ": the scheduler did not carry it out";
    EXPECT_EQ(found.date, next.date) << Name(c);
    EXPECT_EQ(found.minute, next.minute) << Name(c);
  }
}

TEST(NextDue, LooksYearsAheadForALeapDayOrAWeekdayThatComesRarely) {
  // 29 February falls next in 2028; on a Sunday (1) next in 2032.
  NextDue next = NextDueMinute("LOG 29 0 0 2 * C:\\a.log", {{2025, 3, 1, 7}, 0});
  ASSERT_TRUE(next.due);
  EXPECT_EQ(next.date, (LocalDate{2028, 2, 29, 3}));
  next = NextDueMinute("LOG 29 0 0 2 1 C:\\a.log", {{2025, 3, 1, 7}, 0});
  ASSERT_TRUE(next.due);
  EXPECT_EQ(next.date, (LocalDate{2032, 2, 29, 1}));
  // No 29 February in 2100: from 2097 the next is in 2104.
  next = NextDueMinute("LOG 29 0 0 2 * C:\\a.log", {{2097, 1, 1, 3}, 0});
  ASSERT_TRUE(next.due);
  EXPECT_EQ(next.date.year, 2104);
}

TEST(NextDue, ALineThatCanNeverBeDueSaysWhichFieldMakesItSo) {
  const LocalMoment now{kFriday, At(10, 0)};
  struct Never {
    const char* line;
    const char* why;
  };
  const Never cases[] = {
      {"KILL * * 60 * * A.EXE", "minute 60 is never due (0 to 59)"},
      {"KILL * 24 0 * * A.EXE", "hour 24 is never due (0 to 23)"},
      {"KILL 32 * * * * A.EXE", "day 32 is never due (1 to 31)"},
      {"KILL 0 * * * * A.EXE", "day 0 is never due (1 to 31)"},
      {"KILL * * * 13 * A.EXE", "month 13 is never due (1 to 12)"},
      {"KILL * * * * 8 A.EXE", "weekday 8 is never due (1 to 7)"},
      {"KILL * * * * 0 A.EXE", "weekday 0 is never due (1 to 7)"},
      {"KILL * * 30-10 * * A.EXE", "minute 30-10 is never due (it runs backwards)"},
      {"KILL * * 61,70 * * A.EXE", "minute 61 is never due (0 to 59)"},
      {"RUN 0 * 24,25 5 * * A.EXE", "hour 24 is never due (0 to 23)"},
      {"KILL 31 * * 2 * A.EXE", "day 31 is never due in month 2"},
      {"KILL 31 * * 4,6,9,11 * A.EXE", "day 31 is never due in month 4,6,9,11"},
      {"KILL * *", "no minute field"},
  };
  for (const Never& c : cases) {
    const NextDue next = NextDueMinute(c.line, now);
    EXPECT_FALSE(next.due) << c.line;
    EXPECT_EQ(next.neverDue, c.why) << c.line;
  }
  // A value out of range beside one in it leaves the line due.
  EXPECT_TRUE(NextDueMinute("KILL * * 5,60 * * A.EXE", now).due);
  EXPECT_TRUE(NextDueMinute("KILL 30,31 * * 2,3 * A.EXE", now).due);
}

TEST(NextDue, TextIsTheDateAndMinuteInTheUsersFormatsOrWhyNever) {
  FakeDateTimeFormat format;
  EXPECT_EQ(NextDueText(NextDueMinute("LOG * 21 30 * * C:\\a.log", {{2027, 1, 1, 6}, At(9, 0)}), format),
            "next: date 2027-1-1 time 21:30");
  EXPECT_EQ(NextDueText(NextDueMinute("LOG * * 60 * * C:\\a.log", {{2027, 1, 1, 6}, 0}), format),
            "minute 60 is never due (0 to 59)");
}

}  // namespace
