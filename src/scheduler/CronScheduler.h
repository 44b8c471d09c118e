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

#include "scheduler/ScheduleFile.h"
#include "scheduler/ScheduleLine.h"

struct LocalDate {
  int year;
  int month;    // 1 to 12
  int day;      // 1 to 31
  int weekday;  // 1 to 7, 1 being Sunday
};
bool operator==(const LocalDate& a, const LocalDate& b);
bool operator<(const LocalDate& a, const LocalDate& b);
LocalDate DayAfter(const LocalDate& date);

struct LocalMoment {
  LocalDate date;
  uint32_t timeOfDay;  // milliseconds since local midnight
};

struct ScheduleClock {
  virtual ~ScheduleClock() = default;
  virtual LocalMoment Now() const = 0;
};

// The order of the due lines; zero means the same line for the list.
struct LineCollation {
  virtual ~LineCollation() = default;
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
};

// ASCII letters compared without case, everything else by byte value.
struct AsciiCaseCollation : LineCollation {
  int Compare(std::string_view a, std::string_view b) const override;
};

bool DueOnDate(const ScheduleTimes& times, const LocalDate& date);
// The first minute of the day (hour × 60 + minute) at or after `fromMinute`
// on which the line's hours and minutes meet, or -1.
int FirstDueMinute(const ScheduleTimes& times, int fromMinute);
int FirstDueMinute(FieldSet hours, FieldSet minutes, int fromMinute);

constexpr int kMinutesPerDay = 24 * 60;
constexpr uint32_t kMillisecondsPerMinute = 60 * 1000;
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

  CronScheduler(const ScheduleClock& clock, const LineCollation& collation, const ScheduleFiles& files,
                std::string scheduleFileName, std::vector<std::string>& dueList);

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

  const ScheduleClock& clock_;
  const LineCollation& collation_;
  const ScheduleFiles& files_;
  std::string fileName_;
  std::vector<std::string>& dueList_;
  std::optional<Minute> armed_;
  std::optional<Minute> lastCarriedOut_;
};
