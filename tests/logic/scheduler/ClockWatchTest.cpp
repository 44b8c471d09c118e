#include "scheduler/ClockWatch.h"

#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"

namespace {

const int64_t kSecond = kMillisecondsPerSecond;
const int64_t kMinute = kMillisecondsPerMinute;
const int64_t kHour = kMillisecondsPerHour;
const int64_t kDay = kMillisecondsPerDay;

const LocalDate kFriday{2024, 6, 14, 6};

// Milliseconds from Friday midnight, over as many days as a move needs.
LocalMoment MomentAt(int64_t milliseconds) {
  LocalDate date = kFriday;
  if (milliseconds < 0) {
    date = {2024, 6, 13, 5};
    milliseconds += kDay;
  }
  for (; milliseconds >= kDay; milliseconds -= kDay) date = DayAfter(date);
  return {date, static_cast<uint32_t>(milliseconds)};
}

// The guide's table: a move forward or back by up to three hours is caught
// up, or carries out no minute twice; a move of more, either way, starts the
// schedule anew. A move is told against where the clock would stand had it
// only run: at a wake-up, about where the timer was set for; at any other
// look, anywhere from the last look to there.
TEST(ClockWatch, TellsAMoveOfMoreThanThreeHoursEitherWayFromTheClocksOwnRun) {
  const struct {
    const char* name;
    bool atWakeUp;
    int64_t moved;  // past where the timer was set for; at another look, past the last look
    ClockMove move;
  } cases[] = {
      {"on time", true, 0, ClockMove::kWithinLimit},
      {"a wake-up a few seconds late", true, 8 * kSecond, ClockMove::kWithinLimit},
      {"the timer fired, the clock stood still", true, -30 * kSecond - 20, ClockMove::kWithinLimit},
      {"an hour forward", true, kHour, ClockMove::kWithinLimit},
      {"three hours forward", true, 3 * kHour, ClockMove::kWithinLimit},
      {"three hours and a minute forward", true, 3 * kHour + kMinute, ClockMove::kSetAnew},
      {"three hours back", true, -3 * kHour, ClockMove::kWithinLimit},
      {"three hours and a minute back", true, -3 * kHour - kMinute, ClockMove::kSetAnew},
      {"three hours and 15 s forward, past the slack", true, 3 * kHour + 15 * kSecond, ClockMove::kSetAnew},
      {"three hours and 15 s back, past the slack", true, -3 * kHour - 15 * kSecond, ClockMove::kSetAnew},
      {"two days forward", true, 2 * kDay, ClockMove::kSetAnew},
      {"a day back", true, -kDay, ClockMove::kSetAnew},
      {"a look soon after", false, 5 * kSecond, ClockMove::kWithinLimit},
      {"a look three hours back", false, -3 * kHour, ClockMove::kWithinLimit},
      {"a look three hours and a minute back", false, -3 * kHour - kMinute, ClockMove::kSetAnew},
      {"a look three hours past the wake-up", false, 30 * kSecond + 3 * kHour, ClockMove::kWithinLimit},
      {"a look three hours and a minute past it", false, 30 * kSecond + 3 * kHour + kMinute, ClockMove::kSetAnew},
  };
  for (const auto& c : cases) {
    ClockWatch watch;
    const int64_t start = 10 * kHour + 30 * kSecond;
    EXPECT_EQ(watch.Observe(MomentAt(start), false), ClockMove::kWithinLimit) << c.name << ": the first look";
    const TimerArming arming = watch.LookAtNextMinute(MomentAt(start));
    const int64_t from = c.atWakeUp ? start + arming.interval : start;
    EXPECT_EQ(watch.Observe(MomentAt(from + c.moved), c.atWakeUp), c.move) << c.name;
  }
}

TEST(ClockWatch, SetAnewTheMinuteRunningIsHeldAndNothingBeforeItIsOpen) {
  ClockWatch watch;
  watch.Observe(MomentAt(10 * kHour), false);
  watch.LookAtNextMinute(MomentAt(10 * kHour));
  const LocalMoment now = MomentAt(15 * kHour + 7 * kMinute + 20);
  ASSERT_EQ(watch.Observe(now, true), ClockMove::kSetAnew);
  const std::optional<MinuteSpan> open = watch.OpenUntilNow(now);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->first.minute, 15 * 60 + 7);
  EXPECT_EQ(open->last.minute, 15 * 60 + 7);
  MinuteSpan held{};
  EXPECT_EQ(watch.TakeArmed(now, held), ArmedMinute::kRunning);
  EXPECT_EQ(held.last.minute, 15 * 60 + 7);
}

}  // namespace
