#pragma once
// The local date and time, read through an interface so that the logic gets
// the clock passed in and tests can stand it wherever they like.
#include "base/Calendar.h"

struct Clock {
  virtual ~Clock() = default;
  virtual LocalMoment Now() const = 0;
};
