#pragma once
// The one-shot KILL line that gives a process a number of minutes to live:
// written for the minute at which the time runs out, carried out by the
// scheduler at that minute.
#include <optional>
#include <string>

#include "base/Calendar.h"

// The minutes typed into the box: a decimal integer, blanks around it
// allowed; any other text counts as 0, the box's minimum. Not limited to
// the box's bounds; a number beyond what an int holds is taken as the
// nearest one it holds.
int MinutesToLive(const std::string& text);

// The line to append, or what the user is told instead.
struct TimedKillOutcome {
  std::optional<std::string> line;
  std::string refusal;  // "" with a line
};

// "#KILL d h n m * CAPTION": day of the month, hour, minute and month of the
// moment the time runs out, without leading zeros, seconds or year. No line
// for 0 minutes or a text that is not a number, nor for a number outside 1
// to 1439: the refusal then says what to do instead.
TimedKillOutcome TimedKillLine(const LocalMoment& now, const std::string& minutesText, const std::string& caption);
