#include "scheduler/DueLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlatform.h"

namespace {

using Texts = std::vector<std::string>;

const LocalDate kFriday{2024, 6, 14, 6};
const LocalDate kSaturday{2024, 6, 15, 7};
const LocalDate kJune30{2024, 6, 30, 1};
const LocalDate kJuly1{2024, 7, 1, 2};

int HourMinute(int hour, int minute) { return hour * 60 + minute; }

// The lines' targets, which name them in the tables.
Texts TargetsOf(const std::vector<std::string_view>& lines) {
  Texts targets;
  for (std::string_view line : lines) targets.emplace_back(line.substr(line.rfind(' ') + 1));
  return targets;
}

TEST(ReadSchedule, KeepsTheLinesWithAnActionWordAsWrittenWithTheirTimes) {
  const std::string bytes = "\xEF\xBB\xBF#KILL 1 2 3 4 5 a.exe\r\n\r\n  \r\n&\r\nLOG\t* 0-23 0,30 12 *";
  std::vector<ScheduledLine> lines = {{{}, "left over from before"}};
  ReadSchedule(bytes, lines);
  ASSERT_EQ(lines.size(), 2u);  // the mark, the empty, blank and marker-only lines are none
  EXPECT_EQ(lines[0].text, "#KILL 1 2 3 4 5 a.exe");
  EXPECT_TRUE(lines[0].times.days[1] && lines[0].times.hours[2] && lines[0].times.minutes[3] &&
              lines[0].times.months[4] && lines[0].times.weekdays[5]);
  EXPECT_FALSE(lines[0].times.days[2]);
  EXPECT_EQ(lines[1].text, "LOG\t* 0-23 0,30 12 *");
  EXPECT_TRUE(lines[1].times.months[12] && lines[1].times.minutes[30]);
}

TEST(FirstDueLines, TheFirstMinuteOfTheSpanAtWhichAnyLineIsDueAndTheLinesDueThen) {
  const std::string schedule =
      "LOG * 10 5 * * a\r\n"
      "LOG * 10 1 * * b\r\n"
      "LOG * 10 1 * * c\r\n"
      "LOG * 0 0 * 7 saturday-midnight\r\n"
      "LOG 1 0 0 7 * july\r\n"
      "LOG * 0 1 * * just-after-midnight\r\n";
  const struct {
    const char* name;
    MinuteSpan span;
    Minute minute;
    Texts due;  // their targets, in file order
  } cases[] = {
      {"the earliest, the lines of one minute together",
       {{kFriday, HourMinute(9, 0)}, {kSaturday, 0}},
       {kFriday, HourMinute(10, 1)},
       {"b", "c"}},
      {"a span begins with its first minute",
       {{kFriday, HourMinute(10, 1)}, {kSaturday, 0}},
       {kFriday, HourMinute(10, 1)},
       {"b", "c"}},
      {"and a later one is found after it",
       {{kFriday, HourMinute(10, 2)}, {kSaturday, 0}},
       {kFriday, HourMinute(10, 5)},
       {"a"}},
      {"nothing more today: the midnight that ends the span",
       {{kFriday, HourMinute(10, 6)}, {kSaturday, 0}},
       {kSaturday, 0},
       {"saturday-midnight"}},
      {"and its last minute only", {{kFriday, HourMinute(10, 6)}, {kFriday, HourMinute(23, 59)}}, {}, {}},
      {"over the end of a month", {{kJune30, HourMinute(23, 0)}, {kJuly1, 0}}, {kJuly1, 0}, {"july"}},
      {"a span of one minute", {{kSaturday, 1}, {kSaturday, 1}}, {kSaturday, 1}, {"just-after-midnight"}},
      {"an empty span", {{kFriday, HourMinute(10, 2)}, {kFriday, HourMinute(10, 1)}}, {}, {}},
  };
  std::vector<ScheduledLine> lines;
  ReadSchedule(schedule, lines);
  for (const auto& c : cases) {
    const DueLines due = FirstDueLines(lines, c.span);
    EXPECT_EQ(TargetsOf(due.lines), c.due) << c.name;
    if (!c.due.empty()) {
      EXPECT_EQ(due.minute.date, c.minute.date) << c.name;
      EXPECT_EQ(due.minute.minute, c.minute.minute) << c.name;
    }
  }
}

TEST(LinesDueIn, EveryLineDueAnywhereInTheSpanOnceBothEndsIncluded) {
  const std::string schedule =
      "LOG * 22 49 * * before\r\n"
      "LOG * 22 50 * * first\r\n"
      "LOG * 23 0,30 * * twice\r\n"
      "LOG * 0 0 * 7 saturday-midnight\r\n"
      "LOG * 0 0 * 6 friday-midnight\r\n"
      "LOG * 0 30 * * last\r\n"
      "LOG * 0 31 * * after\r\n"
      "LOG 15 22 55 * * saturday-only\r\n";
  const struct {
    const char* name;
    MinuteSpan span;
    Texts due;
  } cases[] = {
      {"over midnight",
       {{kFriday, HourMinute(22, 50)}, {kSaturday, 30}},
       {"first", "twice", "saturday-midnight", "last"}},
      {"one minute", {{kFriday, HourMinute(23, 30)}, {kFriday, HourMinute(23, 30)}}, {"twice"}},
      {"none in it", {{kFriday, HourMinute(23, 1)}, {kFriday, HourMinute(23, 29)}}, {}},
      {"empty", {{kFriday, HourMinute(23, 30)}, {kFriday, HourMinute(23, 0)}}, {}},
      {"more than a day",
       {{kFriday, HourMinute(22, 50)}, {kSaturday, HourMinute(23, 0)}},
       {"before", "first", "twice", "saturday-midnight", "last", "after", "saturday-only"}},
  };
  std::vector<ScheduledLine> lines;
  ReadSchedule(schedule, lines);
  for (const auto& c : cases) EXPECT_EQ(TargetsOf(LinesDueIn(lines, c.span)), c.due) << c.name;
}

}  // namespace
