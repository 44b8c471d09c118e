#pragma once
// The one-shot KILL line that gives a process a number of minutes to live:
// written for the minute at which the time runs out, carried out by the
// scheduler at that minute.
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Calendar.h"

// The answer to 0 minutes: that is what Kill is for.
constexpr char kUseKillMessage[] = "Please, use Kill.";

// A time of day out of 0:00 to 23:59, as 1440 minutes or more, or a
// negative number, would give.
struct TimeEncodeError : std::invalid_argument {
  TimeEncodeError() : std::invalid_argument("Invalid argument to time encode") {}
};

// The minutes typed into the box: a decimal integer, blanks around it
// allowed; any other text counts as 0, the box's minimum. Not limited to
// the box's bounds.
int MinutesToLive(const std::string& text);

// `now` plus `minutes` (0 to 1439), cut to the minute; the date follows past
// midnight. Throws TimeEncodeError for any other number of minutes.
LocalMoment MinutesLater(const LocalMoment& now, int minutes);

// "#KILL d h n m * CAPTION": day of the month, hour, minute and month of the
// moment the time runs out, without leading zeros, seconds or year. Nothing
// for 0 minutes or a text that is not a number; throws TimeEncodeError as
// MinutesLater does.
std::optional<std::string> TimedKillLine(const LocalMoment& now, const std::string& minutesText,
                                         const std::string& caption);
