#pragma once
// The schedule as a value: its lines as read, once per change of the file,
// with their times as bit sets; and which of them are due in a span of
// minutes, as a pure function of the two. The next wake-up and the catch-up
// after the clock moved on both ask it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Calendar.h"
#include "scheduler/ScheduleLine.h"

// The day of the month, the month and the weekday all stand in their fields.
bool DueOnDate(const ScheduleTimes& times, const LocalDate& date);
// The first minute of the day (hour × 60 + minute) at or after `fromMinute`
// on which the hours and minutes meet, or -1.
int FirstDueMinute(FieldSet hours, FieldSet minutes, int fromMinute);
// The first minute of `date` at or after `fromMinute` at which a line with
// these times is due, or -1: the whole rule of the schedule, on parsed times.
int FirstDueMinute(const ScheduleTimes& times, const LocalDate& date, int fromMinute);

struct Minute {
  LocalDate date;
  int minute;  // of the day, hour × 60 + minute
};
// The minutes from `first` to `last`, both included; none when `last` comes first.
struct MinuteSpan {
  Minute first;
  Minute last;
};

int64_t MinuteIndex(const Minute& minute);  // minutes since 1 January 1970
Minute NextMinute(const Minute& minute);
// The minute running at `moment`.
Minute MinuteOf(const LocalMoment& moment);
// The first minute whose first millisecond has not passed at `moment`.
Minute MinuteAtOrAfter(const LocalMoment& moment);

// One line of the schedule as read: its times, and its text as written,
// marker included, in the bytes it was read from.
struct ScheduledLine {
  ScheduleTimes times;
  std::string_view text;
};

// The lines of a schedule file's bytes that hold an action word, in file
// order, in place of what `lines` held. Filled in place: into fresh memory,
// taking a changed schedule of 10,000 lines anew took 4.0 to 4.4 times
// reading the file, against 3.8 to 3.9, the new pages faulted in one by one.
void ReadSchedule(std::string_view bytes, std::vector<ScheduledLine>& lines);

struct DueLines {
  Minute minute{};                      // the first minute of the span at which any line is due
  std::vector<std::string_view> lines;  // due then, in file order; none when none is due in the span
};
// The first minute of `span` at which any of `lines` is due, and the lines due then.
DueLines FirstDueLines(const std::vector<ScheduledLine>& lines, const MinuteSpan& span);
// Every one of `lines` due at any minute of `span`, once, in file order.
std::vector<std::string_view> LinesDueIn(const std::vector<ScheduledLine>& lines, const MinuteSpan& span);
