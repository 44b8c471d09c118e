#pragma once
// When the schedule is next due, and which lines are due then, without
// windows: the clock, the collation of the due lines and the file system are
// passed in.
//
// Call sequence: ScheduleNext() arms the timer with what it returns. When the
// timer fires, the handler disables it and calls TakeDueMinute(); when that
// says carryOut, it carries out `lines` for that minute; either way it then
// calls ScheduleNext() again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Collation.h"
#include "platform/Files.h"
#include "scheduler/ScheduleLine.h"

LocalDate DayAfter(const LocalDate& date);

// The day of the month, the month and the weekday all stand in their fields.
bool DueOnDate(const ScheduleTimes& times, const LocalDate& date);
// The first minute of the day (hour × 60 + minute) at or after `fromMinute`
// on which the hours and minutes meet, or -1.
int FirstDueMinute(FieldSet hours, FieldSet minutes, int fromMinute);
// The first minute of `date` at or after `fromMinute` at which a line with
// these times is due, or -1: the whole rule of the schedule, on parsed times.
int FirstDueMinute(const ScheduleTimes& times, const LocalDate& date, int fromMinute);

constexpr int kMinutesPerDay = 24 * 60;
constexpr uint32_t kMillisecondsPerDay = kMinutesPerDay * kMillisecondsPerMinute;

struct TimerArming {
  bool enabled = false;
  unsigned interval = 0;  // milliseconds
};

struct DueMinute {
  bool carryOut = false;
  LocalDate date{};
  int minute = 0;                  // of the day, hour × 60 + minute
  std::vector<std::string> lines;  // a copy of the due list, in its order
};

class CronScheduler {
 public:
  // The platform's smallest timer interval, and how far past the start of
  // the due minute the timer is aimed so that it never fires before it.
  static constexpr unsigned kMinimumInterval = 10;
  static constexpr unsigned kMargin = 20;

  CronScheduler(const Clock& clock, const Collation& collation, const Files& files, std::string scheduleFileName,
                std::vector<std::string>& dueList);

  // Reads the schedule anew and fills the due list with the lines due at the
  // earliest minute still to come today (a minute counts until its first
  // millisecond has passed; one that was armed and not yet carried out still
  // counts), or, with nothing more today, at midnight. Without a file the
  // timer stays off and the due list keeps what it held.
  TimerArming ScheduleNext();

  // At a wake-up: the armed minute and its lines when that minute has begun
  // and was not carried out before; the minute is then recorded as carried
  // out. Otherwise nothing to do (the clock was set back, or nothing is due).
  DueMinute TakeDueMinute();

 private:
  struct Minute {
    LocalDate date;
    int minute;
  };
  // The minutes a line may still be due at now: from `from` on today, and
  // the coming midnight when it is still open.
  struct OpenMinutes {
    LocalDate today;
    int from;
    LocalDate tomorrow;
    bool midnightOpen;
  };
  OpenMinutes OpenMinutesAt(const LocalMoment& now) const;
  // Records the minute armed for and gives the timer's interval to it.
  TimerArming Arm(const LocalMoment& now, const Minute& due);

  const Clock& clock_;
  const Collation& collation_;
  const Files& files_;
  std::string fileName_;
  std::vector<std::string>& dueList_;
  std::optional<Minute> armed_;
  std::optional<Minute> lastCarriedOut_;
};
