/*
 * Parses the typed minutes, adds them to the current moment and formats the result; text that
 * yields 0 stops before the addition, so only a nonzero number can throw.
 */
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
  // strtol stops at the first character it cannot use, so "5x" leaves end on the x and counts as
  // 0.
  if (end == number.c_str() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

LocalMoment MinutesLater(const LocalMoment& now, int minutes) {
  // Hours and minutes of the span as the time encoding takes them: hours
  // 0 to 23, minutes 0 to 59; the division truncates towards zero.
  const int hours = minutes / 60;
  const int rest = minutes % 60;
  // For -5 the hours are 0 and rest is -5, so rest needs its own sign test.
  if (hours < 0 || hours > 23 || rest < 0) throw TimeEncodeError();

  const uint32_t start = now.timeOfDay - now.timeOfDay % kMillisecondsPerMinute;
  LocalMoment later{now.date, start + static_cast<uint32_t>(minutes) * kMillisecondsPerMinute};
  // 23:50 plus 20 minutes is minute 1450, which becomes 0:10 of the next day; at most one midnight
  // can be crossed.
  if (later.timeOfDay >= kMillisecondsPerDay) {
    later.date = DayAfter(later.date);
    later.timeOfDay -= kMillisecondsPerDay;
  }
  return later;
}

std::optional<std::string> TimedKillLine(const LocalMoment& now, const std::string& minutesText,
                                         const std::string& caption) {
  const int minutes = MinutesToLive(minutesText);
  if (minutes == 0) return std::nullopt;
  const LocalMoment due = MinutesLater(now, minutes);
  const uint32_t minuteOfDay = due.timeOfDay / kMillisecondsPerMinute;
  return "#KILL " + std::to_string(due.date.day) + " " + std::to_string(minuteOfDay / 60) + " " +
         std::to_string(minuteOfDay % 60) + " " + std::to_string(due.date.month) + " * " + caption;
}
