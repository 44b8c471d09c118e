#include "scheduler/NextDue.h"

#include <cstdint>

#include "scheduler/CronScheduler.h"
#include "scheduler/ScheduleLine.h"

namespace {

const int64_t kDaysOfTheCalendarCycle = 146097;  // 400 years

struct FieldRule {
  const char* name;
  int lowest;
  int highest;
};
// In the order of the line.
const FieldRule kFieldRules[] = {
    {"day", 1, 31}, {"hour", 0, 23}, {"minute", 0, 59}, {"month", 1, 12}, {"weekday", 1, 7}};

// Why a field whose values all lie outside its range is never due: the first
// item that names such a value, or runs backwards.
std::string FieldNeverDue(std::string_view word, const FieldRule& rule) {
  const std::string inRange =
      " is never due (" + std::to_string(rule.lowest) + " to " + std::to_string(rule.highest) + ")";
  if (word.empty()) return std::string("no ") + rule.name + " field";
  std::string_view rest = word;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (item.empty() || (ParseFieldSetOf(item).Bits() & BitsFromTo(rule.lowest, rule.highest)) != 0) continue;
    std::string_view ends = item;
    const int32_t first = NextNumberInView(ends);
    const bool range = !ends.empty() && ends.front() == '-';
    if (range && NextNumberInView(ends) < first)
      return std::string(rule.name) + " " + std::string(item) + " is never due (it runs backwards)";
    return std::string(rule.name) + " " + std::string(item) + inRange;
  }
  return std::string(rule.name) + " " + std::string(word) + inRange;
}

}  // namespace

NextDue NextDueMinute(std::string_view line, const LocalMoment& now) {
  NextDue next;
  ScheduleTimes times;
  if (!ReadScheduleTimes(line, times)) {
    next.neverDue = "no action word";
    return next;
  }
  // The same words again, for the reasons.
  std::string_view words = line;
  SkipToScheduleTimes(words);
  const FieldSet* const sets[] = {&times.days, &times.hours, &times.minutes, &times.months, &times.weekdays};
  for (size_t field = 0; field < 5; ++field) {
    const std::string_view word = NextTokenInView(words);
    const FieldRule& rule = kFieldRules[field];
    if ((sets[field]->Bits() & BitsFromTo(rule.lowest, rule.highest)) == 0) {
      next.neverDue = FieldNeverDue(word, rule);
      return next;
    }
  }

  LocalDate date = now.date;
  const uint32_t minuteLength = kMillisecondsPerMinute;
  int from = static_cast<int>(now.timeOfDay / minuteLength) + (now.timeOfDay % minuteLength == 0 ? 0 : 1);
  for (int64_t day = 0; day <= kDaysOfTheCalendarCycle; ++day) {
    const int minute = FirstDueMinute(times, date, from);
    if (minute >= 0) {
      next.due = true;
      next.date = date;
      next.minute = minute;
      return next;
    }
    date = DayAfter(date);
    from = 0;
  }
  // Every field has a value, so it is the days that no month of the line holds.
  std::string_view fields = line;
  SkipToScheduleTimes(fields);
  const std::string_view days = NextTokenInView(fields);
  NextTokenInView(fields);
  NextTokenInView(fields);
  const std::string_view months = NextTokenInView(fields);
  next.neverDue = "day " + std::string(days) + " is never due in month " + std::string(months);
  return next;
}

std::string NextDueText(const NextDue& next, const DateTimeFormat& format) {
  if (!next.due) return next.neverDue;
  const LocalMoment moment{next.date, static_cast<uint32_t>(next.minute) * kMillisecondsPerMinute};
  return "next: " + format.LongDate(moment) + " " + format.ShortTime(moment);
}
