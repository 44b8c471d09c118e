#include "scheduler/CronScheduler.h"

#include <algorithm>
#include <cstring>

#include "scheduler/DueOrder.h"

namespace {

int LowestBit(uint64_t bits) { return __builtin_ctzll(bits); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[(month - 1) % 12];
}

// One pass over the schedule: the lines due at the earliest open minute of
// today, and, for when nothing more is due today, those due at midnight.
class EarliestDueLines {
 public:
  EarliestDueLines(const LocalDate& today, int from, const LocalDate& tomorrow, bool midnightOpen,
                   const Collation& collation)
      : today_(today),
        from_(from),
        tomorrow_(tomorrow),
        midnightOpen_(midnightOpen),
        dueToday_(collation),
        dueAtMidnight_(collation) {}

  void Consider(const std::string_view line) {
    // Large schedules repeat the same action and times on line after line.
    if (HasTimesOfLast(line)) {
      Take(line, last_.minute, last_.atMidnight);
      return;
    }
    // The fields are read in their order, and most lines are left after a
    // word or two, once they fail a condition the rule below cannot do
    // without; the rule itself is FirstDueMinute on the parsed times.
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
    const std::string_view weekdays = NextTokenInView(rest);
    times.weekdays = ParseFieldSetOf(weekdays);

    const int minute = FirstDueMinute(times, today_, from_);
    const bool atMidnight = midnightOpen_ && FirstDueMinute(times, tomorrow_, 0) == 0;
    // Kept only for a line taken, where a run of alike lines is worth it,
    // and not with a field missing, which a longer line could have.
    if (Take(line, minute, atMidnight) && !weekdays.empty()) {
      last_.times.assign(line.data(), line.size() - rest.size());
      last_.minute = minute;
      last_.atMidnight = atMidnight;
    }
  }

  bool DueToday() const { return earliest_ >= 0; }
  int Earliest() const { return earliest_; }
  std::vector<std::string_view> Lines() const { return (DueToday() ? dueToday_ : dueAtMidnight_).Sorted(); }

 private:
  // What the last line read to its end gave, kept by the text up to the end
  // of its times: a line that starts with the same text and a separator has
  // the same times. Whether a line is taken depends on the earliest minute
  // so far, which only ever moves earlier, so a verdict never goes stale.
  struct Verdict {
    std::string times;
    int minute = -1;
    bool atMidnight = false;
  };
  bool HasTimesOfLast(std::string_view line) const {
    const size_t size = last_.times.size();
    if (size == 0 || line.size() < size) return false;
    // Eight bytes at once turn other lines away without a call, and the
    // branch seldom goes the other way.
    if (size >= 8) {
      uint64_t start, lastStart;
      std::memcpy(&start, line.data(), 8);
      std::memcpy(&lastStart, last_.times.data(), 8);
      if (start != lastStart) return false;
    }
    return std::memcmp(line.data(), last_.times.data(), size) == 0 &&
           (line.size() == size || IsWordSeparator(line[size]));
  }
  // False when the line is due at neither.
  bool Take(std::string_view line, int minute, bool atMidnight) {
    if (minute >= 0 && (earliest_ < 0 || minute <= earliest_)) {
      if (minute != earliest_) dueToday_.Clear();
      earliest_ = minute;
      dueToday_.Add(line);
      return true;
    }
    if (earliest_ < 0 && atMidnight) {
      dueAtMidnight_.Add(line);
      return true;
    }
    return false;
  }

  const LocalDate today_;
  const int from_;
  const LocalDate tomorrow_;
  const bool midnightOpen_;
  int earliest_ = -1;
  Verdict last_;
  DistinctLines dueToday_;
  DistinctLines dueAtMidnight_;
};

}  // namespace

LocalDate DayAfter(const LocalDate& date) {
  LocalDate next = date;
  next.weekday = date.weekday % 7 + 1;
  if (++next.day > DaysInMonth(date.year, date.month)) {
    next.day = 1;
    if (++next.month > 12) {
      next.month = 1;
      ++next.year;
    }
  }
  return next;
}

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
  // A minute whose first millisecond has passed is over, unless it is the one
  // the timer was armed for and that has not been carried out yet.
  open.from = static_cast<int>((now.timeOfDay + kMillisecondsPerMinute - 1) / kMillisecondsPerMinute);
  if (armed_ && armed_->date == now.date) open.from = std::min(open.from, armed_->minute);
  if (lastCarriedOut_) {
    if (lastCarriedOut_->date == now.date) open.from = std::max(open.from, lastCarriedOut_->minute + 1);
    if (lastCarriedOut_->date == open.tomorrow) open.midnightOpen = false;
  }
  return open;
}

TimerArming CronScheduler::Arm(const LocalMoment& now, const Minute& due) {
  armed_ = due;
  const int64_t wakeTime = due.date == now.date ? int64_t{due.minute} * kMillisecondsPerMinute
                                                : int64_t{kMillisecondsPerDay} + due.minute * kMillisecondsPerMinute;
  const int64_t distance = wakeTime - now.timeOfDay + kMargin;
  TimerArming arming;
  arming.enabled = true;
  arming.interval = static_cast<unsigned>(std::max<int64_t>(distance, kMinimumInterval));
  return arming;
}

TimerArming CronScheduler::ScheduleNext() {
  const LocalMoment now = clock_.Now();
  const OpenMinutes open = OpenMinutesAt(now);
  EarliestDueLines pass(open.today, open.from, open.tomorrow, open.midnightOpen, collation_);
  auto consider = [&pass](std::string_view line) { pass.Consider(line); };
  ScheduleLineSplitter lines;
  if (!files_.ReadPieces(fileName_, [&](std::string_view piece) { lines.Add(piece, consider); })) {
    armed_.reset();
    return {};
  }
  lines.Finish(consider);

  const std::vector<std::string_view> due = pass.Lines();
  dueList_.assign(due.begin(), due.end());

  return Arm(now, pass.DueToday() ? Minute{now.date, pass.Earliest()} : Minute{open.tomorrow, 0});
}

DueMinute CronScheduler::TakeDueMinute() {
  DueMinute result;
  if (!armed_) return result;
  const LocalMoment now = clock_.Now();
  const Minute due = *armed_;
  const bool begun =
      due.date < now.date || (due.date == now.date && now.timeOfDay >= uint32_t(due.minute) * kMillisecondsPerMinute);
  if (!begun) return result;
  armed_.reset();
  if (dueList_.empty()) return result;
  if (lastCarriedOut_ && lastCarriedOut_->date == due.date && due.minute <= lastCarriedOut_->minute) return result;
  lastCarriedOut_ = due;
  result.carryOut = true;
  result.date = due.date;
  result.minute = due.minute;
  result.lines = dueList_;
  return result;
}
