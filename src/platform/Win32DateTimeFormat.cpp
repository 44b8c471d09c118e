#include "platform/Win32Platform.h"

namespace {

SYSTEMTIME SystemTimeOf(const LocalMoment& moment) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(moment.date.year);
  time.wMonth = static_cast<WORD>(moment.date.month);
  time.wDay = static_cast<WORD>(moment.date.day);
  time.wDayOfWeek = static_cast<WORD>(moment.date.weekday - 1);  // 0 is Sunday
  time.wHour = static_cast<WORD>(moment.timeOfDay / kMillisecondsPerHour);
  // The quotient counts whole minutes since midnight, and % 60 leaves those of the hour: 90
  // minutes give hour 1, minute 30.
  time.wMinute = static_cast<WORD>(moment.timeOfDay / kMillisecondsPerMinute % 60);
  time.wSecond = static_cast<WORD>(moment.timeOfDay / kMillisecondsPerSecond % 60);
  time.wMilliseconds = static_cast<WORD>(moment.timeOfDay % kMillisecondsPerSecond);
  return time;
}

// Calls `format` with a buffer that grows until the text fits: the size
// query is not trusted, as some systems answer it too small.
template <class F>
std::string Formatted(F&& format) {
  int size = format(nullptr, 0);
  std::string text(static_cast<size_t>(size > 0 ? size : 64), '\0');
  for (int tries = 0; tries < 8; ++tries) {
    int written = format(&text[0], static_cast<int>(text.size()));
    if (written > 0) {
      text.resize(static_cast<size_t>(written) - 1);  // the terminator
      return text;
    }
    // Any other error would come back with a larger buffer too. From 64 bytes, the eighth and last
    // try has 8192.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    text.resize(text.size() * 2);
  }
  return std::string();
}

}  // namespace

std::string Win32DateTimeFormat::LongDate(const LocalMoment& moment) const {
  const SYSTEMTIME time = SystemTimeOf(moment);
  return Formatted(
      [&](char* buffer, int size) { return GetDateFormatA(locale_, DATE_LONGDATE, &time, nullptr, buffer, size); });
}

std::string Win32DateTimeFormat::LongTime(const LocalMoment& moment) const {
  const SYSTEMTIME time = SystemTimeOf(moment);
  return Formatted([&](char* buffer, int size) { return GetTimeFormatA(locale_, 0, &time, nullptr, buffer, size); });
}

std::string Win32DateTimeFormat::ShortTime(const LocalMoment& moment) const {
  const SYSTEMTIME time = SystemTimeOf(moment);
  return Formatted(
      [&](char* buffer, int size) { return GetTimeFormatA(locale_, TIME_NOSECONDS, &time, nullptr, buffer, size); });
}
