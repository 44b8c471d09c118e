#include "scheduler/CronScheduler.h"

#include <algorithm>

#include "scheduler/DueOrder.h"

namespace {

int LowestBit(uint64_t bits) { return __builtin_ctzll(bits); }

// One pass over the schedule: the lines due at the earliest open minute of
// today, and, for when nothing more is due today, those due at midnight.
class EarliestDueLines {
 public:
  EarliestDueLines(const LocalDate& today, int from, const LocalDate& tomorrow, bool midnightOpen)
      : today_(today), from_(from), tomorrow_(tomorrow), midnightOpen_(midnightOpen) {}

  void Consider(const std::string_view line) {
    // The fields are read in their order, and most lines are left after one
    // or two, at the first that rules out both today and midnight.
    std::string_view rest = line;
    if (!SkipToScheduleTimes(rest)) return;
    ScheduleTimes times;
    times.days = ParseFieldSetOf(NextTokenInView(rest));
    bool today = times.days[today_.day];
    bool midnight = earliest_ < 0 && midnightOpen_ && times.days[tomorrow_.day];
    if (!today && !midnight) return;
    times.hours = ParseFieldSetOf(NextTokenInView(rest));
    // Only an hour from now to the earliest minute found so far can help.
    const int lastHour = earliest_ < 0 ? 23 : earliest_ / 60;
    today = today && from_ < kMinutesPerDay && (times.hours.Bits() & BitsFromTo(from_ / 60, lastHour)) != 0;
    midnight = midnight && times.hours[0];
    if (!today && !midnight) return;
    times.minutes = ParseFieldSetOf(NextTokenInView(rest));
    if (today) {
      const int minute = FirstDueMinute(times.hours, times.minutes, from_);
      today = minute >= 0 && (earliest_ < 0 || minute <= earliest_);
    }
    midnight = midnight && times.minutes[0];
    if (!today && !midnight) return;
    times.months = ParseFieldSetOf(NextTokenInView(rest));
    times.weekdays = ParseFieldSetOf(NextTokenInView(rest));
    const int minute = FirstDueMinute(times, today_, from_);
    if (minute >= 0 && (earliest_ < 0 || minute <= earliest_)) {
      if (minute != earliest_) dueToday_.clear();
      earliest_ = minute;
      dueToday_.emplace_back(line);
    } else if (earliest_ < 0 && midnightOpen_ && FirstDueMinute(times, tomorrow_, 0) == 0) {
      dueAtMidnight_.emplace_back(line);
    }
  }

  bool DueToday() const { return earliest_ >= 0; }
  int Earliest() const { return earliest_; }
  std::vector<std::string_view>& Lines() { return DueToday() ? dueToday_ : dueAtMidnight_; }

 private:
  const LocalDate today_;
  const int from_;
  const LocalDate tomorrow_;
  const bool midnightOpen_;
  int earliest_ = -1;
  std::vector<std::string_view> dueToday_;
  std::vector<std::string_view> dueAtMidnight_;
};

using Minute = CronScheduler::Minute;

int64_t MillisecondsOf(const LocalMoment& moment) {
  return DayNumber(moment.date) * kMillisecondsPerDay + moment.timeOfDay;
}

int64_t MinuteIndex(const Minute& minute) { return DayNumber(minute.date) * kMinutesPerDay + minute.minute; }

Minute Next(const Minute& minute) {
  if (minute.minute + 1 < kMinutesPerDay) return {minute.date, minute.minute + 1};
  return {DayAfter(minute.date), 0};
}

Minute Later(const Minute& a, const Minute& b) { return MinuteIndex(a) < MinuteIndex(b) ? b : a; }
Minute Earlier(const Minute& a, const Minute& b) { return MinuteIndex(b) < MinuteIndex(a) ? b : a; }

// The minute running at `moment`.
Minute MinuteOf(const LocalMoment& moment) {
  return {moment.date, static_cast<int>(moment.timeOfDay / kMillisecondsPerMinute)};
}

// The first minute whose first millisecond has not passed at `moment`.
Minute MinuteAtOrAfter(const LocalMoment& moment) {
  const Minute running = MinuteOf(moment);
  return moment.timeOfDay % kMillisecondsPerMinute == 0 ? running : Next(running);
}

// One pass over the schedule: the lines due anywhere from `first` to `last`,
// which lie at most a day apart.
class DueBetween {
 public:
  DueBetween(const Minute& first, const Minute& last) : first_(first), last_(last) {}

  void Consider(const std::string_view line) {
    ScheduleTimes times;
    if (!ReadScheduleTimes(line, times)) return;
    bool due = false;
    if (first_.date == last_.date) {
      const int minute = FirstDueMinute(times, first_.date, first_.minute);
      due = minute >= 0 && minute <= last_.minute;
    } else {
      due = FirstDueMinute(times, first_.date, first_.minute) >= 0;
      const int minute = FirstDueMinute(times, last_.date, 0);
      due = due || (minute >= 0 && minute <= last_.minute);
    }
    if (due) due_.emplace_back(line);
  }

  bool Any() const { return !due_.empty(); }
  std::vector<std::string_view>& Lines() { return due_; }

 private:
  const Minute first_;
  const Minute last_;
  std::vector<std::string_view> due_;
};

}  // namespace

bool DueOnDate(const ScheduleTimes& times, const LocalDate& date) {
  return times.days[date.day] && times.months[date.month] && times.weekdays[date.weekday];
}

int FirstDueMinute(FieldSet hourSet, FieldSet minuteSet, int fromMinute) {
  if (fromMinute < 0) fromMinute = 0;
  if (fromMinute >= kMinutesPerDay) return -1;
  const uint64_t hours = hourSet.Bits() & BitsFromTo(0, 23);
  const uint64_t minutes = minuteSet.Bits();
  if (hours == 0 || minutes == 0) return -1;
  const int hour = fromMinute / 60;
  if ((hours >> hour) & 1) {
    const uint64_t rest = minutes & BitsFromTo(fromMinute % 60, 63);
    if (rest) return hour * 60 + LowestBit(rest);
  }
  const uint64_t laterHours = hour < 23 ? hours & BitsFromTo(hour + 1, 63) : 0;
  if (laterHours == 0) return -1;
  return LowestBit(laterHours) * 60 + LowestBit(minutes);
}

int FirstDueMinute(const ScheduleTimes& times, const LocalDate& date, int fromMinute) {
  return DueOnDate(times, date) ? FirstDueMinute(times.hours, times.minutes, fromMinute) : -1;
}

CronScheduler::CronScheduler(const Clock& clock, const Collation& collation, const Files& files,
                             std::string scheduleFileName, std::vector<std::string>& dueList)
    : clock_(clock), collation_(collation), files_(files), fileName_(std::move(scheduleFileName)), dueList_(dueList) {}

CronScheduler::OpenMinutes CronScheduler::OpenMinutesAt(const LocalMoment& now) const {
  OpenMinutes open{now.date, 0, DayAfter(now.date), true};
  if (open_.date == now.date) {
    open.from = open_.minute;
  } else if (now.date < open_.date) {  // the clock went back over a midnight
    open.from = kMinutesPerDay;
    open.midnightOpen = open_.date == open.tomorrow && open_.minute == 0;
  }
  return open;
}

bool CronScheduler::Observe(const LocalMoment& now, bool atWakeUp) {
  if (!lastSeen_) {
    lastSeen_ = now;
    open_ = MinuteAtOrAfter(now);
    return false;
  }
  const int64_t seen = MillisecondsOf(*lastSeen_);
  const int64_t moved = MillisecondsOf(now) - seen;
  const LocalDate lastSeenDate = lastSeen_->date;
  const uint32_t lastSeenTime = lastSeen_->timeOfDay;
  lastSeen_ = now;
  // The clock's own run since it was last seen is not a move. It ran until
  // the timer fired, at a wake-up, give or take a little; at any other call
  // it ran for no longer than that. The move is the least of what is left,
  // so that a move of exactly the limit, with a minute's sleep on top, is
  // still within it.
  const int64_t slept = std::max<int64_t>(wakeBy_ - seen, 0);
  const int64_t ranAtLeast = atWakeUp ? std::max<int64_t>(slept - kWakeUpSlack, 0) : 0;
  const int64_t ranAtMost = slept + kWakeUpSlack;
  if (moved - ranAtMost <= kCatchUpLimit && moved - ranAtLeast >= -kCatchUpLimit) return false;
  // Set anew: the minute running now is the first of the new schedule, as if
  // it had been armed, and nothing before it is carried out.
  open_ = MinuteOf(now);
  armed_ = Window{open_, open_};
  lookedUntil_ = open_;
  if (OnClockSetAnew) OnClockSetAnew(LocalMoment{lastSeenDate, lastSeenTime}, now);
  return true;
}

TimerArming CronScheduler::Off(const LocalMoment& now) {
  // Nothing is due without a file, so the time until it comes back is dealt
  // with; it is looked for again at the start of the next minute.
  armed_.reset();
  lookedUntil_.reset();
  return LookAtNextMinute(now);
}

TimerArming CronScheduler::LookAtNextMinute() { return LookAtNextMinute(clock_.Now()); }

TimerArming CronScheduler::LookAtNextMinute(const LocalMoment& now) {
  const Minute next = Next(MinuteOf(now));
  return Armed(now, MinuteIndex(next) * kMillisecondsPerMinute, next);
}

TimerArming CronScheduler::Armed(const LocalMoment& now, int64_t wakeTime, const Minute& due) {
  const int64_t distance = wakeTime - MillisecondsOf(now) + kMargin;
  TimerArming arming;
  arming.enabled = true;
  arming.interval = static_cast<unsigned>(std::max<int64_t>(distance, kMinimumInterval));
  wakeBy_ = MillisecondsOf(now) + arming.interval;
  arming.dueDate = due.date;
  arming.dueMinute = due.minute;
  return arming;
}

TimerArming CronScheduler::Arm(const LocalMoment& now, const Window& due) {
  armed_ = due;
  lookedUntil_ = due.last;
  // Never later than the start of the next minute: each wake-up looks again.
  const int64_t nextMinute = (MinuteIndex(MinuteOf(now)) + 1) * kMillisecondsPerMinute;
  return Armed(now, std::min(MinuteIndex(due.last) * kMillisecondsPerMinute, nextMinute), due.last);
}

void CronScheduler::KeepDueLines(std::vector<std::string_view>& due) {
  SortDistinct(due, collation_);
  dueList_.assign(due.begin(), due.end());
}

template <class Pass>
bool CronScheduler::ReadInto(Pass& pass, std::string& bytes) {
  // Taken first, so that a write made while the file is read shows at the next look.
  readStamp_ = files_.Stamp(fileName_);
  if (!files_.Read(fileName_, bytes)) return false;
  ForEachScheduleLine(bytes, [&pass](std::string_view line) { pass.Consider(line); });
  return true;
}

TimerArming CronScheduler::ScheduleNext() {
  const LocalMoment now = clock_.Now();
  Observe(now, false);
  const Minute current = MinuteOf(now);
  // The minutes the clock has passed are dealt with as far as the last look
  // found nothing due in them. From the armed minute on they stay open: a
  // minute armed and not yet carried out, and the minutes a clock moved
  // forward skipped, or that passed while the due lines were carried out.
  open_ = Later(open_, lookedUntil_ ? Earlier(MinuteAtOrAfter(now), *lookedUntil_) : MinuteAtOrAfter(now));
  // Observe keeps the minutes to catch up within the limit and the minute
  // slept; this only bounds what a pass looks at.
  if (MinuteIndex(current) - MinuteIndex(open_) > kCatchUpLimit / kMillisecondsPerMinute + 2)
    open_ = MinuteAtOrAfter(now);

  // The minute running now alone is found by the usual pass below, as the
  // earliest one; more minutes than that come together in one.
  if (MinuteIndex(open_) < MinuteIndex(current)) {
    std::string bytes;
    DueBetween pass(open_, current);
    if (!ReadInto(pass, bytes)) return Off(now);
    if (pass.Any()) {
      KeepDueLines(pass.Lines());
      return Arm(now, {open_, current, true});
    }
    // Nothing due in the minutes passed: they are dealt with.
    open_ = Next(current);
  }

  const OpenMinutes open = OpenMinutesAt(now);
  std::string bytes;
  EarliestDueLines pass(open.today, open.from, open.tomorrow, open.midnightOpen);
  if (!ReadInto(pass, bytes)) return Off(now);
  KeepDueLines(pass.Lines());
  return Arm(now, {open_, pass.DueToday() ? Minute{now.date, pass.Earliest()} : Minute{open.tomorrow, 0}});
}

void CronScheduler::ReadAgainIfChanged(const LocalMoment& now) {
  const Minute current = MinuteOf(now);
  // Before the first open minute has begun, ScheduleNext reads the file anyway.
  if (MinuteIndex(current) < MinuteIndex(open_)) return;
  if (files_.Stamp(fileName_) == readStamp_) return;
  // The file as it stands decides what is due from the first open minute to
  // this one: a line saved since the last read counts, one deleted does not.
  std::string bytes;
  DueBetween pass(open_, current);
  if (!ReadInto(pass, bytes)) {
    // The file went: nothing is due, and ScheduleNext arms the look for it.
    armed_.reset();
    lookedUntil_.reset();
    return;
  }
  KeepDueLines(pass.Lines());
  armed_ = Window{open_, current, MinuteIndex(open_) < MinuteIndex(current)};
  lookedUntil_ = current;
}

DueMinute CronScheduler::TakeDueMinute() {
  DueMinute result;
  const LocalMoment now = clock_.Now();
  const bool setAnew = Observe(now, true);
  if (!setAnew) ReadAgainIfChanged(now);
  if (!armed_) return result;
  const Window due = *armed_;
  // The due list is from before the change; ScheduleNext gathers the minute anew.
  if (setAnew) {
    result.reached = true;
    return result;
  }
  const int64_t current = MinuteIndex(MinuteOf(now));
  if (current < MinuteIndex(due.last)) return result;
  result.reached = true;
  // The clock went on past the armed minute: the minutes since were not
  // looked at, and ScheduleNext gathers them with it.
  if (current > MinuteIndex(due.last)) return result;
  armed_.reset();
  open_ = Later(open_, Next(due.last));
  if (dueList_.empty()) return result;
  result.carryOut = true;
  result.date = due.last.date;
  result.minute = due.last.minute;
  result.caughtUp = due.catchUp;
  result.firstDate = due.first.date;
  result.firstMinute = due.first.minute;
  result.lines = dueList_;
  return result;
}
