#include "scheduler/ClockWatch.h"

#include <algorithm>

namespace {

int64_t MillisecondsOf(const LocalMoment& moment) {
  return DayNumber(moment.date) * kMillisecondsPerDay + moment.timeOfDay;
}

Minute Later(const Minute& a, const Minute& b) { return MinuteIndex(a) < MinuteIndex(b) ? b : a; }
Minute Earlier(const Minute& a, const Minute& b) { return MinuteIndex(b) < MinuteIndex(a) ? b : a; }

}  // namespace

ClockMove ClockWatch::Observe(const LocalMoment& now, bool atWakeUp) {
  if (!lastSeen_) {
    lastSeen_ = now;
    open_ = MinuteAtOrAfter(now);
    return ClockMove::kWithinLimit;
  }
  const int64_t seen = MillisecondsOf(*lastSeen_);
  const int64_t moved = MillisecondsOf(now) - seen;
  lastSeen_ = now;
  // The clock's own run since it was last seen is not a move. It ran until
  // the timer fired, at a wake-up, give or take a little; at any other call
  // it ran for no longer than that. The move is the least of what is left,
  // so that a move of exactly the limit, with a minute's sleep on top, is
  // still within it.
  const int64_t slept = std::max<int64_t>(wakeBy_ - seen, 0);
  const int64_t ranAtLeast = atWakeUp ? std::max<int64_t>(slept - kWakeUpSlack, 0) : 0;
  const int64_t ranAtMost = slept + kWakeUpSlack;
  if (moved - ranAtMost <= kCatchUpLimit && moved - ranAtLeast >= -kCatchUpLimit) return ClockMove::kWithinLimit;
  open_ = MinuteOf(now);
  Hold({open_, open_});
  return ClockMove::kSetAnew;
}

std::optional<MinuteSpan> ClockWatch::MinutesPassed(const LocalMoment& now) {
  const Minute current = MinuteOf(now);
  // The minutes the clock has passed are dealt with as far as the last look
  // found nothing due in them. From the held minute on they stay open: a
  // minute armed and not yet carried out, and the minutes a clock moved
  // forward skipped, or that passed while the due lines were carried out.
  open_ = Later(open_, lookedUntil_ ? Earlier(MinuteAtOrAfter(now), *lookedUntil_) : MinuteAtOrAfter(now));
  // Observe keeps the minutes to catch up within the limit and the minute
  // slept; this only bounds what a look goes over.
  if (MinuteIndex(current) - MinuteIndex(open_) > kCatchUpLimit / kMillisecondsPerMinute + 2)
    open_ = MinuteAtOrAfter(now);
  // The minute running alone is one of the minutes ahead, and found as the earliest.
  if (MinuteIndex(open_) >= MinuteIndex(current)) return std::nullopt;
  return MinuteSpan{open_, current};
}

void ClockWatch::DealtWith(const MinuteSpan& passed) { open_ = NextMinute(passed.last); }

MinuteSpan ClockWatch::MinutesAhead(const LocalMoment& now) const {
  // After the clock went back over a midnight the first open minute may be
  // tomorrow's, or later: then nothing today is open, and the coming
  // midnight only when it is that minute.
  return {Later(open_, {now.date, 0}), {DayAfter(now.date), 0}};
}

std::optional<MinuteSpan> ClockWatch::OpenUntilNow(const LocalMoment& now) const {
  const Minute current = MinuteOf(now);
  if (MinuteIndex(current) < MinuteIndex(open_)) return std::nullopt;
  return MinuteSpan{open_, current};
}

void ClockWatch::Hold(const MinuteSpan& due) {
  armed_ = due;
  lookedUntil_ = due.last;
}

TimerArming ClockWatch::Arm(const LocalMoment& now, const MinuteSpan& due) {
  Hold(due);
  // Never later than the start of the next minute: each wake-up looks again.
  const int64_t nextMinute = (MinuteIndex(MinuteOf(now)) + 1) * kMillisecondsPerMinute;
  return Armed(now, std::min(MinuteIndex(due.last) * kMillisecondsPerMinute, nextMinute), due.last);
}

void ClockWatch::Release() {
  armed_.reset();
  lookedUntil_.reset();
}

TimerArming ClockWatch::Off(const LocalMoment& now) {
  // Nothing is due without a file, so the time until it comes back is dealt
  // with; it is looked for again at the start of the next minute.
  Release();
  return LookAtNextMinute(now);
}

TimerArming ClockWatch::LookAtNextMinute(const LocalMoment& now) {
  const Minute next = NextMinute(MinuteOf(now));
  return Armed(now, MinuteIndex(next) * kMillisecondsPerMinute, next);
}

TimerArming ClockWatch::Armed(const LocalMoment& now, int64_t wakeTime, const Minute& due) {
  const int64_t distance = wakeTime - MillisecondsOf(now) + kMargin;
  TimerArming arming;
  arming.enabled = true;
  arming.interval = static_cast<unsigned>(std::max<int64_t>(distance, kMinimumInterval));
  wakeBy_ = MillisecondsOf(now) + arming.interval;
  arming.dueDate = due.date;
  arming.dueMinute = due.minute;
  return arming;
}

ArmedMinute ClockWatch::TakeArmed(const LocalMoment& now, MinuteSpan& due) {
  if (!armed_) return ArmedMinute::kNotBegun;
  const int64_t current = MinuteIndex(MinuteOf(now));
  if (current < MinuteIndex(armed_->last)) return ArmedMinute::kNotBegun;
  // The clock went on past the armed minute: the minutes since were not
  // looked at, and the next look gathers them with it.
  if (current > MinuteIndex(armed_->last)) return ArmedMinute::kOver;
  due = *armed_;
  armed_.reset();
  open_ = Later(open_, NextMinute(due.last));
  return ArmedMinute::kRunning;
}
