/*
 * Checks how a current moment and a number of minutes typed as text become a #KILL schedule line.
 * There are three outcomes: a line for 1 to 1439 minutes, no value for zero or unusable text, and
 * a thrown TimeEncodeError for a day or more and for negative numbers.
 */
#include "control/TimedKill.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/FakePlatform.h"

namespace {

LocalMoment Moment(int year, int month, int day, int weekday, uint32_t timeOfDay) {
  return {{year, month, day, weekday}, timeOfDay};
}

TEST(TimedKillTest, TheLineNamesTheMinuteTheTimeRunsOut) {
  // After #KILL come day, hour, minute and month. Seconds are dropped, not rounded: 14:05:50 plus
  // 10 minutes is 14:15:50, written as 14 15. A carry can reach the month: 31 December 23:50:30
  // plus 20 gives day 1, 0:10, month 1.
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
    std::optional<std::string> line = TimedKillLine(c.now, c.minutes, "NOTEPAD.EXE");
    // Stops the test on an empty result, which the next line must not dereference.
    ASSERT_TRUE(line) << c.name;
    EXPECT_EQ(*line, c.line) << c.name;
  }
}

TEST(TimedKillTest, ZeroOrTextIsForKillAndWritesNothing) {
  const LocalMoment now = Moment(2024, 6, 14, 6, At(12, 0));
  // One stray character voids the whole number, so "10x" is not 10. The eleven-digit number also
  // counts as text, whereas 99999 throws.
  for (const char* minutes : {"0", "", "   ", "abc", "10x", "1 0", "1.5", "99999999999"})
    EXPECT_FALSE(TimedKillLine(now, minutes, "NOTEPAD.EXE")) << '"' << minutes << '"';
}

TEST(TimedKillTest, ADayOrMoreOrANegativeNumberCannotBeEncoded) {
  const LocalMoment now = Moment(2024, 6, 14, 6, At(12, 0));
  for (const char* minutes : {"1440", "1441", "99999", "-1", "-59", "-60", "-1440"}) {
    try {
      TimedKillLine(now, minutes, "NOTEPAD.EXE");
      ADD_FAILURE() << minutes << " was encoded";
    } catch (const TimeEncodeError& error) {
      EXPECT_STREQ(error.what(), "Invalid argument to time encode") << minutes;
    }
  }
}

}  // namespace
