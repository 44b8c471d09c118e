/*
 * Turns one reading of the system's local time into a date, with weekdays 1 to 7, and milliseconds
 * since midnight.
 */
#include "platform/Win32Platform.h"

LocalMoment Win32Clock::Now() const {
  SYSTEMTIME time;
  GetLocalTime(&time);
  LocalMoment now;
  now.date = {time.wYear, time.wMonth, time.wDay, time.wDayOfWeek + 1};  // wDayOfWeek: 0 is Sunday
  now.timeOfDay = ((time.wHour * 60u + time.wMinute) * 60u + time.wSecond) * 1000u + time.wMilliseconds;
  return now;
}
