#include "control/TimedKill.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

int MinutesToLive(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  std::string number = text.substr(first, text.find_last_not_of(' ') - first + 1);
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(number.c_str(), &end, 10);
  if (end == number.c_str() || *end != '\0') return 0;
  // Still a number, and out of range on the side the user typed it.
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return value < 0 ? INT_MIN : INT_MAX;
  return static_cast<int>(value);
}

namespace {

// The answer to 0 minutes: that is what Kill is for.
const char kUseKillMessage[] = "Please, use Kill.";
// The time to live is a span of hours and minutes shorter than a day: a day
// or more, or a negative number, gets this answer.
const char kMinutesRangeMessage[] = "Minutes to live must be from 1 to 1439.";
const int kMostMinutesToLive = kMinutesPerDay - 1;

// `now` plus `minutes` (0 to 1439), cut to the minute; the date follows past
// midnight.
LocalMoment MinutesLater(const LocalMoment& now, int minutes) {
  const uint32_t start = now.timeOfDay - now.timeOfDay % kMillisecondsPerMinute;
  LocalMoment later{now.date, start + static_cast<uint32_t>(minutes) * kMillisecondsPerMinute};
  if (later.timeOfDay >= kMillisecondsPerDay) {
    later.date = DayAfter(later.date);
    later.timeOfDay -= kMillisecondsPerDay;
  }
  return later;
}

}  // namespace

TimedKillOutcome TimedKillLine(const LocalMoment& now, const std::string& minutesText, const std::string& caption) {
  const int minutes = MinutesToLive(minutesText);
  if (minutes == 0) return {std::nullopt, kUseKillMessage};
  if (minutes < 0 || minutes > kMostMinutesToLive) return {std::nullopt, kMinutesRangeMessage};
  const LocalMoment due = MinutesLater(now, minutes);
  const uint32_t minuteOfDay = due.timeOfDay / kMillisecondsPerMinute;
  return {"#KILL " + std::to_string(due.date.day) + " " + std::to_string(minuteOfDay / 60) + " " +
              std::to_string(minuteOfDay % 60) + " " + std::to_string(due.date.month) + " * " + caption,
          ""};
}
