#pragma once
// When a schedule line is next due, for the editor: the scheduler's own rule
// (FirstDueMinute) walked forward day by day, and, for a line that is never
// due, which of its fields makes it so.
#include <string>
#include <string_view>

#include "base/Calendar.h"
#include "platform/DateTimeFormat.h"

struct NextDue {
  bool due = false;
  LocalDate date{};
  int minute = 0;        // of the day, hour × 60 + minute
  std::string neverDue;  // when not due: why, "minute 60 is never due (0 to 59)"
};

// The first minute at or after `now` at which `line` is due. A minute counts
// until its first millisecond has passed, as for the scheduler. The dates and
// weekdays of the calendar come round again every 400 years, so a line not
// due within them is never due.
NextDue NextDueMinute(std::string_view line, const LocalMoment& now);

// "next: Friday 1 January 2027 21:30" in the user's formats, or why never.
std::string NextDueText(const NextDue& next, const DateTimeFormat& format);
