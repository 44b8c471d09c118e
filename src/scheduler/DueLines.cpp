#include "scheduler/DueLines.h"

namespace {

int LowestBit(uint64_t bits) { return __builtin_ctzll(bits); }

// A span with its days worked out once, for the walk over every line.
struct Days {
  explicit Days(const MinuteSpan& span) : span(span) {
    if (MinuteIndex(span.first) > MinuteIndex(span.last)) return;
    for (LocalDate date = span.first.date; !(span.last.date < date); date = DayAfter(date)) dates.push_back(date);
  }
  const MinuteSpan& span;
  std::vector<LocalDate> dates;  // none when the span is empty
};

// The first minute of the span at which a line with these times is due, in
// minutes after the start of its first day, or -1; looked for on the first
// `dayCount` days of the span only.
int64_t FirstDueIn(const ScheduleTimes& times, const Days& days, size_t dayCount) {
  const size_t count = days.dates.size();
  for (size_t day = 0; day < dayCount && day < count; ++day) {
    const int minute = FirstDueMinute(times, days.dates[day], day == 0 ? days.span.first.minute : 0);
    if (minute < 0) continue;
    return day + 1 < count || minute <= days.span.last.minute ? int64_t(day) * kMinutesPerDay + minute : -1;
  }
  return -1;
}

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

int64_t MinuteIndex(const Minute& minute) { return DayNumber(minute.date) * kMinutesPerDay + minute.minute; }

Minute NextMinute(const Minute& minute) {
  if (minute.minute + 1 < kMinutesPerDay) return {minute.date, minute.minute + 1};
  return {DayAfter(minute.date), 0};
}

Minute MinuteOf(const LocalMoment& moment) {
  return {moment.date, static_cast<int>(moment.timeOfDay / kMillisecondsPerMinute)};
}

Minute MinuteAtOrAfter(const LocalMoment& moment) {
  const Minute running = MinuteOf(moment);
  return moment.timeOfDay % kMillisecondsPerMinute == 0 ? running : NextMinute(running);
}

void ReadSchedule(std::string_view bytes, std::vector<ScheduledLine>& lines) {
  lines.clear();
  ForEachScheduleLine(bytes, [&lines](std::string_view text) {
    ScheduledLine line{{}, text};
    if (ReadScheduleTimes(text, line.times)) lines.push_back(line);
  });
}

DueLines FirstDueLines(const std::vector<ScheduledLine>& lines, const MinuteSpan& span) {
  const Days days(span);
  DueLines due;
  int64_t earliest = -1;
  for (const ScheduledLine& line : lines) {
    // A day after that of the earliest minute found holds no earlier one:
    // not looked at, the walk over 10,000 lines takes a sixth less time.
    const size_t dayCount = earliest < 0 ? days.dates.size() : static_cast<size_t>(earliest / kMinutesPerDay) + 1;
    const int64_t minute = FirstDueIn(line.times, days, dayCount);
    if (minute < 0 || (earliest >= 0 && minute > earliest)) continue;
    if (minute != earliest) due.lines.clear();
    earliest = minute;
    due.lines.push_back(line.text);
  }
  if (earliest >= 0) {
    due.minute = {days.dates[static_cast<size_t>(earliest / kMinutesPerDay)],
                  static_cast<int>(earliest % kMinutesPerDay)};
  }
  return due;
}

std::vector<std::string_view> LinesDueIn(const std::vector<ScheduledLine>& lines, const MinuteSpan& span) {
  const Days days(span);
  std::vector<std::string_view> due;
  for (const ScheduledLine& line : lines)
    if (FirstDueIn(line.times, days, days.dates.size()) >= 0) due.push_back(line.text);
  return due;
}
