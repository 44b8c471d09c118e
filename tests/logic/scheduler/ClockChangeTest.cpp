// Two days of the scheduler on the fake clock, driven as the timer drives it,
// with the local clock moved once on the way: silently, as a daylight-saving
// change does, or announced, as a clock set by hand is (the program then
// recomputes at once).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/CronScheduler.h"

namespace {

const char kFile[] = "C:\\TOOLS\\WATCH.sch";
const int64_t kMinute = kMillisecondsPerMinute;
const int64_t kHour = kMillisecondsPerHour;
const int64_t kDay = kMillisecondsPerDay;

// Local time as milliseconds since midnight before this Thursday.
const LocalDate kFirstDay{2024, 6, 20, 5};

const std::vector<LocalDate>& Days() {
  static const std::vector<LocalDate> days = [] {
    std::vector<LocalDate> all{kFirstDay};
    while (all.size() < 30) all.push_back(DayAfter(all.back()));
    return all;
  }();
  return days;
}

LocalDate DateOf(int64_t day) { return Days().at(static_cast<size_t>(day)); }

int64_t DayOf(const LocalDate& date) { return std::find(Days().begin(), Days().end(), date) - Days().begin(); }

LocalMoment MomentOf(int64_t milliseconds) {
  return {DateOf(milliseconds / kDay), static_cast<uint32_t>(milliseconds % kDay)};
}

// A schedule line together with the values its fields stand for, so that
// when it is due follows from the generator and not from the parser.
struct Line {
  std::string text;
  std::bitset<64> days, hours, minutes, months, weekdays;

  bool DueAt(int64_t minute) const {
    const LocalDate date = DateOf(minute / kMinutesPerDay);
    const int ofDay = static_cast<int>(minute % kMinutesPerDay);
    return days[date.day] && months[date.month] && weekdays[date.weekday] && hours[ofDay / 60] && minutes[ofDay % 60];
  }
};

std::string Field(std::mt19937& random, const std::vector<int>& values, std::bitset<64>& set, int first, int last) {
  auto pick = [&] { return values[random() % values.size()]; };
  switch (random() % 4) {
    case 0:
      for (int v = first; v <= last; ++v) set.set(v);
      return "*";
    case 1: {
      const int v = pick();
      set.set(v);
      return std::to_string(v);
    }
    case 2: {
      const int a = pick(), b = pick();
      set.set(a);
      set.set(b);
      return std::to_string(a) + "," + std::to_string(b);
    }
    default: {
      int a = pick(), b = pick();
      if (a > b) std::swap(a, b);
      for (int v = a; v <= b; ++v) set.set(v);
      return std::to_string(a) + "-" + std::to_string(b);
    }
  }
}

std::vector<Line> ManyLines() {
  std::mt19937 random(2024);
  static const char* const kActions[] = {"KILL", "RUN 2", "LOG", "#HIDE", "&SHOW", "SHOW"};
  std::vector<int> days = {28, 29, 30, 31, 1, 2}, hours, minutes, months = {6, 7, 7, 6, 12}, weekdays;
  for (int h = 0; h < 24; ++h) hours.push_back(h);
  for (int m = 0; m < 60; ++m) minutes.push_back(m);
  for (int w = 1; w <= 7; ++w) weekdays.push_back(w);
  std::vector<Line> lines;
  Line every;
  every.text = "RUN 0 * * * * * C:\\every.exe";
  every.days.set();
  every.hours.set();
  every.minutes.set();
  every.months.set();
  every.weekdays.set();
  lines.push_back(every);
  // Once each, in the minutes a move forward from Sunday 30 June 23:10:30
  // skips: its hour, the midnight after it, and 02:10, the last minute a
  // move of three hours skips.
  for (const auto& [day, month, hour, minute] : {std::array<int, 4>{30, 6, 23, 30}, {1, 7, 0, 0}, {1, 7, 2, 10}}) {
    Line once;
    once.text = "LOG " + std::to_string(day) + " " + std::to_string(hour) + " " + std::to_string(minute) + " " +
                std::to_string(month) + " * C:\\once.log";
    once.days.set(day);
    once.hours.set(hour);
    once.minutes.set(minute);
    once.months.set(month);
    once.weekdays.set();
    lines.push_back(once);
  }
  for (int i = 0; i < 40; ++i) {
    Line line;
    line.text = kActions[random() % 6];
    line.text += " " + Field(random, days, line.days, 1, 31);
    line.text += " " + Field(random, hours, line.hours, 0, 23);
    line.text += " " + Field(random, minutes, line.minutes, 0, 59);
    line.text += " " + Field(random, months, line.months, 1, 12);
    line.text += " " + Field(random, weekdays, line.weekdays, 1, 7);
    line.text += " T" + std::to_string(i) + ".EXE";
    lines.push_back(line);
  }
  return lines;
}

struct Carried {
  int64_t minute;
  std::string line;
  friend bool operator<(const Carried& a, const Carried& b) {
    return a.minute != b.minute ? a.minute < b.minute : a.line < b.line;
  }
  friend bool operator==(const Carried& a, const Carried& b) { return a.minute == b.minute && a.line == b.line; }
};

std::ostream& operator<<(std::ostream& out, const Carried& c) {
  const LocalDate date = DateOf(c.minute / kMinutesPerDay);
  return out << date.month << "-" << date.day << " " << c.minute % kMinutesPerDay / 60 << ":" << c.minute % 60 << " "
             << c.line;
}

// Whether a move starts the schedule anew is the guide's rule: by up to three
// hours either way it is caught up, or no minute comes twice; by more, anew.
enum Outcome { CaughtUp, StartsAnew };

struct ClockChange {
  const char* name;
  int64_t moved;  // milliseconds; 0 for none
  bool announced;
  Outcome outcome;
};

class ClockChangeTest : public testing::TestWithParam<ClockChange> {};

TEST_P(ClockChangeTest, EveryDueLineOnceForEachMinuteTheRulesLeave) {
  const ClockChange change = GetParam();
  const std::vector<Line> lines = ManyLines();
  FakeClock clock;
  FakeCollation collation;
  FakeCodePages codePages;
  MemoryFiles files;
  for (const Line& line : lines) files.files[kFile] += line.text + "\r\n";
  std::vector<std::string> dueList;
  CronScheduler scheduler(clock, collation, files, codePages, kFile, dueList);

  // From Saturday 29 June 19:59:30 over two midnights and the end of the
  // month; the clock moves on Sunday 30 June at 23:10:30.
  const int64_t start = 9 * kDay + 19 * kHour + 59 * kMinute + 30000;
  const int64_t duration = 48 * kHour;
  const int64_t changeAt = change.moved ? 27 * kHour + 11 * kMinute : duration + 1;
  int64_t real = 0, offset = 0;
  bool changed = false;
  std::optional<int64_t> firstLookAfter;  // local minute of the first call after the change
  auto local = [&] { return start + real + offset; };
  auto look = [&] {
    clock.now = MomentOf(local());
    if (changed && !firstLookAfter) firstLookAfter = local() / kMinute;
  };
  // True when an announced change cut the wait short.
  auto wait = [&](int64_t milliseconds) {
    if (!changed && real + milliseconds >= changeAt) {
      milliseconds -= changeAt - real;
      real = changeAt;
      offset += change.moved;
      changed = true;
      if (change.announced) return true;
    }
    real += milliseconds;
    return false;
  };

  std::mt19937 random(1997);
  auto chance = [&](int percent) { return int(random() % 100) < percent; };
  std::vector<Carried> before, after;
  look();
  TimerArming arming = scheduler.ScheduleNext();
  while (real < duration) {
    ASSERT_TRUE(arming.enabled);
    ASSERT_LE(arming.interval, kMinute + 20);  // a fiftieth of a second past the minute
    int64_t sleep = arming.interval + random() % 40;
    const bool editorSaves = chance(3);
    if (editorSaves)
      sleep = random() % arming.interval;
    else if (chance(10) && arming.interval > 100)
      sleep = arming.interval - 1 - random() % 100;  // fires early
    if (wait(sleep) || editorSaves) {
      look();
      arming = scheduler.ScheduleNext();
      continue;
    }
    look();
    const DueMinute due = scheduler.TakeDueMinute();
    if (due.carryOut) {
      EXPECT_TRUE(due.reached);
      const int64_t minute = DayOf(due.date) * kMinutesPerDay + due.minute;
      for (const std::string& line : due.lines) (changed ? after : before).push_back({minute, line});
      wait(random() % 200);  // carrying out takes a while
    }
    look();
    arming = scheduler.ScheduleNext();
  }

  const int64_t first = (start + kMinute - 1) / kMinute;
  const int64_t last = local() / kMinute - 1;
  const int64_t changedIn = (start + changeAt) / kMinute;  // the minute running when the clock moved
  const int64_t landedIn = (start + changeAt + change.moved) / kMinute;
  std::vector<Carried> expected;
  auto expectEach = [&](int64_t from, int64_t to) {
    for (int64_t minute = from; minute <= to; ++minute)
      for (const Line& line : lines)
        if (line.DueAt(minute)) expected.push_back({minute, line.text});
  };

  const bool setAnew = change.outcome == StartsAnew;
  if (!change.moved || change.moved < 0) {
    if (setAnew) {
      ASSERT_TRUE(firstLookAfter);
      EXPECT_LE(*firstLookAfter - landedIn, 1) << "looked again within a minute";
      expectEach(first, changedIn);
      expectEach(*firstLookAfter, last);  // anew: minutes seen before come again
    } else {
      expectEach(first, last);  // no minute twice, the repeated ones not at all
    }
  } else {
    ASSERT_TRUE(firstLookAfter);
    EXPECT_LE(*firstLookAfter - landedIn, 1) << "looked again within a minute";
    expectEach(first, changedIn);
    if (setAnew) {
      expectEach(*firstLookAfter, last);  // nothing for the time skipped
    } else {
      // What was due in the skipped minutes, once each, right after the change.
      for (const Line& line : lines) {
        bool due = false;
        for (int64_t minute = changedIn + 1; minute <= *firstLookAfter && !due; ++minute) due = line.DueAt(minute);
        if (due) expected.push_back({*firstLookAfter, line.text});
      }
      expectEach(*firstLookAfter + 1, last);
    }
  }

  std::vector<Carried> carried = before;
  for (const Carried& c : after)
    if (c.minute <= last) carried.push_back(c);
  for (const Carried& c : before) EXPECT_LE(c.minute, changedIn) << "before the change: " << c;
  std::sort(carried.begin(), carried.end());
  std::sort(expected.begin(), expected.end());
  std::vector<Carried> extra, missing;
  std::set_difference(carried.begin(), carried.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  std::set_difference(expected.begin(), expected.end(), carried.begin(), carried.end(), std::back_inserter(missing));
  EXPECT_EQ(extra, std::vector<Carried>{});
  EXPECT_EQ(missing, std::vector<Carried>{});
  EXPECT_GT(expected.size(), 2u * 24 * 60) << "the every-minute line alone";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ClockChangeTest,
    testing::Values(ClockChange{"Unchanged", 0, false, CaughtUp},
                    ClockChange{"FallsBackAnHour", -kHour, false, CaughtUp},
                    ClockChange{"SetBackAnHour", -kHour, true, CaughtUp},
                    ClockChange{"SpringsForwardAnHour", kHour, false, CaughtUp},
                    ClockChange{"SetForwardAnHour", kHour, true, CaughtUp},
                    ClockChange{"ForwardNearlyThreeHours", 2 * kHour + 50 * kMinute, false, CaughtUp},
                    ClockChange{"BackNearlyThreeHours", -(2 * kHour + 50 * kMinute), true, CaughtUp},
                    ClockChange{"ForwardThreeHours", 3 * kHour, false, CaughtUp},
                    ClockChange{"SetForwardThreeHours", 3 * kHour, true, CaughtUp},
                    ClockChange{"BackThreeHours", -3 * kHour, false, CaughtUp},
                    ClockChange{"SetBackThreeHours", -3 * kHour, true, CaughtUp},
                    ClockChange{"ForwardThreeHoursAndAMinute", 3 * kHour + kMinute, false, StartsAnew},
                    ClockChange{"SetBackThreeHoursAndAMinute", -(3 * kHour + kMinute), true, StartsAnew},
                    ClockChange{"ForwardFiveHours", 5 * kHour, false, StartsAnew},
                    ClockChange{"SetForwardFiveHours", 5 * kHour, true, StartsAnew},
                    ClockChange{"BackFiveHours", -5 * kHour, false, StartsAnew},
                    ClockChange{"SetBackFiveHours", -5 * kHour, true, StartsAnew},
                    ClockChange{"ForwardTwoDays", 2 * kDay, false, StartsAnew},
                    ClockChange{"SetBackADay", -kDay, true, StartsAnew},
                    ClockChange{"BackADay", -kDay, false, StartsAnew}),
    [](const testing::TestParamInfo<ClockChange>& info) { return std::string(info.param.name); });

}  // namespace
