#include "scheduler/CronScheduler.h"

#include <algorithm>

namespace {

int LowestBit(uint64_t bits) { return __builtin_ctzll(bits); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[(month - 1) % 12];
}

// The bits of the hours first to last, both included.
uint64_t HoursBetween(int first, int last) { return (~uint64_t{0} >> (63 - last)) & (~uint64_t{0} << first); }

// Copies of lines in one buffer, since the piece of the file that a line
// came in does not last.
class LineCopies {
 public:
  void Add(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
  }
  void Clear() {
    text_.clear();
    ends_.clear();
  }
  // Valid while the copies are neither added to nor cleared.
  std::vector<std::string_view> Lines() const {
    std::vector<std::string_view> lines;
    lines.reserve(ends_.size());
    size_t start = 0;
    for (size_t end : ends_) {
      lines.push_back(std::string_view(text_).substr(start, end - start));
      start = end;
    }
    return lines;
  }

 private:
  std::string text_;
  std::vector<size_t> ends_;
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

int FirstDueMinute(const ScheduleTimes& times, int fromMinute) {
  return FirstDueMinute(times.hours, times.minutes, fromMinute);
}

int FirstDueMinute(FieldSet hourSet, FieldSet minuteSet, int fromMinute) {
  if (fromMinute < 0) fromMinute = 0;
  if (fromMinute >= kMinutesPerDay) return -1;
  const uint64_t hours = hourSet.Bits() & ((uint64_t{1} << 24) - 1);
  const uint64_t minutes = minuteSet.Bits();
  if (hours == 0 || minutes == 0) return -1;
  const int hour = fromMinute / 60;
  if ((hours >> hour) & 1) {
    uint64_t rest = minutes & (~uint64_t{0} << (fromMinute % 60));
    if (rest) return hour * 60 + LowestBit(rest);
  }
  uint64_t laterHours = hour + 1 < 24 ? hours & (~uint64_t{0} << (hour + 1)) : 0;
  if (laterHours == 0) return -1;
  return LowestBit(laterHours) * 60 + LowestBit(minutes);
}

CronScheduler::CronScheduler(const Clock& clock, const Collation& collation, const Files& files,
                             std::string scheduleFileName, std::vector<std::string>& dueList)
    : clock_(clock), collation_(collation), files_(files), fileName_(std::move(scheduleFileName)), dueList_(dueList) {}

TimerArming CronScheduler::ScheduleNext() {
  const LocalMoment now = clock_.Now();
  const LocalDate tomorrow = DayAfter(now.date);

  // A minute whose first millisecond has passed is over, unless it is the one
  // the timer was armed for and that has not been carried out yet.
  int from = static_cast<int>((now.timeOfDay + kMillisecondsPerMinute - 1) / kMillisecondsPerMinute);
  if (armed_ && armed_->date == now.date) from = std::min(from, armed_->minute);
  bool midnightOpen = true;
  if (lastCarriedOut_) {
    if (lastCarriedOut_->date == now.date) from = std::max(from, lastCarriedOut_->minute + 1);
    if (lastCarriedOut_->date == tomorrow) midnightOpen = false;
  }

  int earliest = kMinutesPerDay;
  LineCopies dueToday;
  LineCopies dueAtMidnight;
  // The fields are read in their order and a line is left as soon as it can
  // no longer be due today, nor at midnight while that still matters.
  auto consider = [&](std::string_view line) {
    ScheduleLineReader reader(line);
    if (!reader.ReadAction()) return;
    const FieldSet days = reader.ReadField();
    bool today = days[now.date.day];
    bool midnight = earliest == kMinutesPerDay && midnightOpen && days[tomorrow.day];
    if (!today && !midnight) return;
    const FieldSet hours = reader.ReadField();
    // Only an hour between now and the earliest minute found so far can help.
    today = today && from < kMinutesPerDay &&
            (hours.Bits() & HoursBetween(from / 60, std::min(earliest, kMinutesPerDay - 1) / 60)) != 0;
    midnight = midnight && hours[0];
    if (!today && !midnight) return;
    const FieldSet minutes = reader.ReadField();
    const int minute = today ? FirstDueMinute(hours, minutes, from) : -1;
    today = minute >= 0 && minute <= earliest;
    midnight = midnight && minutes[0];
    if (!today && !midnight) return;
    const FieldSet months = reader.ReadField();
    const FieldSet weekdays = reader.ReadField();
    if (today && months[now.date.month] && weekdays[now.date.weekday]) {
      if (minute < earliest) dueToday.Clear();
      earliest = minute;
      dueToday.Add(line);
    }
    if (midnight && months[tomorrow.month] && weekdays[tomorrow.weekday]) dueAtMidnight.Add(line);
  };
  ScheduleLineSplitter lines;
  if (!files_.ReadPieces(fileName_, [&](std::string_view piece) { lines.Add(piece, consider); })) {
    armed_.reset();
    return {};
  }
  lines.Finish(consider);

  const bool today = earliest < kMinutesPerDay;
  std::vector<std::string_view> due = (today ? dueToday : dueAtMidnight).Lines();
  // Sorted, and one entry for lines that the collation finds equal; the first
  // in file order stays.
  std::stable_sort(due.begin(), due.end(),
                   [this](std::string_view a, std::string_view b) { return collation_.CompareIgnoringCase(a, b) < 0; });
  due.erase(
      std::unique(due.begin(), due.end(),
                  [this](std::string_view a, std::string_view b) { return collation_.CompareIgnoringCase(a, b) == 0; }),
      due.end());
  dueList_.assign(due.begin(), due.end());

  armed_ = today ? Minute{now.date, earliest} : Minute{tomorrow, 0};
  const int64_t wakeTime = today ? int64_t{earliest} * kMillisecondsPerMinute : int64_t{kMillisecondsPerDay};
  const int64_t distance = wakeTime - now.timeOfDay + kMargin;
  TimerArming arming;
  arming.enabled = true;
  arming.interval = static_cast<unsigned>(std::max<int64_t>(distance, kMinimumInterval));
  return arming;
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
