#pragma once
// Dates and times in the user's regional formats.
#include <string>

#include "platform/Clock.h"

struct DateTimeFormat {
  virtual ~DateTimeFormat() = default;
  // The user's long date format, of the moment's date.
  virtual std::string LongDate(const LocalMoment& moment) const = 0;
  // The user's time format, to the second.
  virtual std::string LongTime(const LocalMoment& moment) const = 0;
  // The user's time format without the seconds.
  virtual std::string ShortTime(const LocalMoment& moment) const = 0;
};
