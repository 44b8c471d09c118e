#pragma once
// Local dates and times of day, and the arithmetic of days, for every part of
// the program that counts minutes: the schedule and the timed kill.
#include <cstdint>
#include <tuple>

struct LocalDate {
  int year;
  int month;    // 1 to 12
  int day;      // 1 to 31
  int weekday;  // 1 to 7, 1 being Sunday
};

// The weekday follows from the rest, so it takes no part in comparisons.
inline bool operator==(const LocalDate& a, const LocalDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
inline bool operator<(const LocalDate& a, const LocalDate& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

struct LocalMoment {
  LocalDate date;
  uint32_t timeOfDay;  // milliseconds since local midnight
};

constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kMillisecondsPerMinute = 60 * kMillisecondsPerSecond;
constexpr uint32_t kMillisecondsPerHour = 60 * kMillisecondsPerMinute;
constexpr int kMinutesPerDay = 24 * 60;
constexpr uint32_t kMillisecondsPerDay = kMinutesPerDay * kMillisecondsPerMinute;

// The next day of the Gregorian calendar, its weekday with it.
LocalDate DayAfter(const LocalDate& date);
// Days since 1 January 1970, in the proleptic Gregorian calendar.
int64_t DayNumber(const LocalDate& date);
