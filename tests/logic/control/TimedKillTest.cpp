/*
 * Checks how TimedKillLine turns a moment, a typed number of minutes and a program name into a
 * #KILL line or a refusal. One table covers minutes that give a line, mostly at the edges of
 * hours, months and years; the other covers texts that are refused. The moment is passed in, so no
 * clock, real or fake, is involved.
 */
#include "control/TimedKill.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/FakePlatform.h"

namespace {

// The weekday runs from 1 for Sunday, so Friday 14 June 2024 is 6. It has to be given by hand to
// match the date, since nothing here works it out.
LocalMoment Moment(int year, int month, int day, int weekday, uint32_t timeOfDay) {
  return {{year, month, day, weekday}, timeOfDay};
}

TEST(TimedKillTest, TheLineNamesTheMinuteTheTimeRunsOut) {
  // The numbers after #KILL are day, hour, minute and month; the 6 in the June lines is the month,
  // not Friday. Seconds are dropped after adding: 14:05:50 plus 10 minutes is 14:15:50, written as
  // 14 15. From 30 April 23:30, 45 minutes lead to 00:15 on 1 May, hence 1 0 15 5.
  const struct {
    const char* name;
    LocalMoment now;
    const char* minutes;
    const char* line;
  } cases[] = {
      {"cut to the minute", Moment(2024, 6, 14, 6, At(14, 5, 50)), "10", "#KILL 14 14 15 6 * NOTEPAD.EXE"},
      {"on the minute itself", Moment(2024, 6, 14, 6, At(14, 5)), "1", "#KILL 14 14 6 6 * NOTEPAD.EXE"},
      {"past midnight", Moment(2024, 6, 14, 6, At(23, 59, 59, 999)), "1", "#KILL 15 0 0 6 * NOTEPAD.EXE"},
      {"end of month", Moment(2024, 4, 30, 3, At(23, 30)), "45", "#KILL 1 0 15 5 * NOTEPAD.EXE"},
      {"end of year", Moment(2024, 12, 31, 3, At(23, 50, 30)), "20", "#KILL 1 0 10 1 * NOTEPAD.EXE"},
      {"leap day", Moment(2024, 2, 28, 4, At(23, 0)), "90", "#KILL 29 0 30 2 * NOTEPAD.EXE"},
      {"after a leap day", Moment(2024, 2, 29, 5, At(23, 0)), "90", "#KILL 1 0 30 3 * NOTEPAD.EXE"},
      {"no leap day", Moment(2023, 2, 28, 3, At(23, 0)), "90", "#KILL 1 0 30 3 * NOTEPAD.EXE"},
      {"1439, the largest", Moment(2024, 6, 14, 6, At(0, 0, 30)), "1439", "#KILL 14 23 59 6 * NOTEPAD.EXE"},
      {"1439 into tomorrow", Moment(2024, 6, 14, 6, At(10, 0)), "1439", "#KILL 15 9 59 6 * NOTEPAD.EXE"},
      {"blanks around the number", Moment(2024, 6, 14, 6, At(8, 0)), " 5 ", "#KILL 14 8 5 6 * NOTEPAD.EXE"},
  };
  for (const auto& c : cases) {
    const TimedKillOutcome outcome = TimedKillLine(c.now, c.minutes, "NOTEPAD.EXE");
    // Must be an ASSERT: the next check dereferences the line, which a refusal leaves empty.
    ASSERT_TRUE(outcome.line) << c.name << ": " << outcome.refusal;
    EXPECT_EQ(*outcome.line, c.line) << c.name;
    EXPECT_EQ(outcome.refusal, "") << c.name;
  }
}

// 1 to 1439 minutes, less than a day, make a line; for 0, or a text that is
// not a number, Kill is the command; any other number is answered with the
// range.
TEST(TimedKillTest, MinutesThatMakeNoLineAreAnswered) {
  const LocalMoment now = Moment(2024, 6, 14, 6, At(12, 0));
  const std::string useKill = "Please, use Kill.";
  const std::string range = "Minutes to live must be from 1 to 1439.";
  // Numbers too big for 32 bits, such as 99999999999, must still get the range answer and not pass
  // for text that is no number. "-0" counts as zero.
  const struct {
    const char* minutes;
    std::string refusal;
  } cases[] = {
      {"0", useKill},        {"", useKill},          {"   ", useKill},       {"abc", useKill},        {"10x", useKill},
      {"1 0", useKill},      {"1.5", useKill},       {"-0", useKill},        {"1440", range},         {"1441", range},
      {"99999", range},      {"-1", range},          {"-59", range},         {"-60", range},          {"-1440", range},
      {"2147483647", range}, {"-2147483648", range}, {"99999999999", range}, {"-99999999999", range},
  };
  for (const auto& c : cases) {
    const TimedKillOutcome outcome = TimedKillLine(now, c.minutes, "NOTEPAD.EXE");
    EXPECT_FALSE(outcome.line) << '"' << c.minutes << '"';
    EXPECT_EQ(outcome.refusal, c.refusal) << '"' << c.minutes << '"';
  }
}

}  // namespace
