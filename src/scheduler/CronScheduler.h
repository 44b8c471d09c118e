#pragma once
// When the schedule is next due, and which lines are due then, without
// windows: the clock, the collation of the due lines and the file system are
// passed in.
//
// Call sequence: ScheduleNext() arms the timer with what it returns. When the
// timer fires, the handler disables it and calls TakeDueMinute(); when that
// says carryOut, it carries out `lines` for that minute; either way it then
// calls ScheduleNext() again.
//
// The timer never sleeps past the start of the next minute, so that a local
// clock that moves without notice (a daylight-saving change) is seen within a
// minute, and a schedule another program wrote, created or deleted is read
// before the minute it is due in is carried out. A clock moved forward by up
// to three hours gets the lines due in the minutes it skipped carried out
// once, at the first wake-up after it; one moved back by up to three hours
// carries out no minute a second time; a move of more than three hours,
// either way, starts the schedule anew from the new time and carries out
// nothing for the time in between.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Collation.h"
#include "platform/Files.h"
#include "scheduler/ScheduleLine.h"

// The day of the month, the month and the weekday all stand in their fields.
bool DueOnDate(const ScheduleTimes& times, const LocalDate& date);
// The first minute of the day (hour × 60 + minute) at or after `fromMinute`
// on which the hours and minutes meet, or -1.
int FirstDueMinute(FieldSet hours, FieldSet minutes, int fromMinute);
// The first minute of `date` at or after `fromMinute` at which a line with
// these times is due, or -1: the whole rule of the schedule, on parsed times.
int FirstDueMinute(const ScheduleTimes& times, const LocalDate& date, int fromMinute);

struct TimerArming {
  bool enabled = false;
  unsigned interval = 0;  // milliseconds
  // The minute the due list is for; the timer may wake earlier, to look again.
  LocalDate dueDate{};
  int dueMinute = 0;
};

struct DueMinute {
  bool reached = false;  // the due minute has begun: not a wake-up only to look again
  bool carryOut = false;
  LocalDate date{};
  int minute = 0;                  // of the day, hour × 60 + minute
  std::vector<std::string> lines;  // a copy of the due list, in its order
  // The lines catch up the minutes from `firstDate` and `firstMinute` to
  // this one, which a clock moved forward skipped, or a long dispatch passed.
  bool caughtUp = false;
  LocalDate firstDate{};
  int firstMinute = 0;
};

class CronScheduler {
 public:
  // The platform's smallest timer interval, and how far past the start of
  // the due minute the timer is aimed so that it never fires before it.
  static constexpr unsigned kMinimumInterval = 10;
  static constexpr unsigned kMargin = 20;
  // A clock moved further than this, either way, is taken as set anew.
  static constexpr int64_t kCatchUpLimit = 3 * int64_t{kMillisecondsPerHour};
  // How much later (or earlier) than it was set for a wake-up may come and
  // its minute still be told from a move of the clock.
  static constexpr int64_t kWakeUpSlack = 10 * int64_t{kMillisecondsPerSecond};

  CronScheduler(const Clock& clock, const Collation& collation, const Files& files, std::string scheduleFileName,
                std::vector<std::string>& dueList);

  // Reads the schedule anew and fills the due list with the lines due at the
  // earliest minute still to come today (a minute counts until its first
  // millisecond has passed; one that was armed and not yet carried out still
  // counts), or, with nothing more today, at midnight. After the clock moved
  // forward past the armed minute, the due list holds instead every line due
  // in the minutes since, once, for the current minute. Without a file the
  // due list keeps what it held, and the timer wakes at the start of the next
  // minute to look for one.
  TimerArming ScheduleNext();

  // After a ScheduleNext that failed: a look at the start of the next minute,
  // so that a failure never stops the schedule for good.
  TimerArming LookAtNextMinute();

  // At a wake-up: the armed minute and its lines when that minute is the one
  // now running; every minute up to it is then dealt with. Otherwise nothing
  // to do: the minute has not begun (an early look, or the clock was set
  // back), or it is over (the clock moved on, and ScheduleNext looks again).
  // When the file's last-write time or size is not what it was at the last
  // read, it is read again first: what it says at the wake-up is what runs,
  // also for a file that came or went since.
  DueMinute TakeDueMinute();

  // Raised when the clock is found set anew, with the moment it was last
  // seen at before and the moment now, so that the skipped time is told.
  std::function<void(const LocalMoment& lastSeen, const LocalMoment& now)> OnClockSetAnew;

  struct Minute {
    LocalDate date;
    int minute;  // of the day
  };

 private:
  // The armed minutes: lines due at `last`, or, catching up after the clock
  // moved forward, due anywhere from `first` to `last`.
  struct Window {
    Minute first;
    Minute last;
    bool catchUp = false;  // the lines are due anywhere in it, not at `last` alone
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
  // Compares the clock with where it stood last (`atWakeUp`: the timer has
  // fired); true when it moved by more than kCatchUpLimit, and the schedule
  // starts anew from the minute running.
  bool Observe(const LocalMoment& now, bool atWakeUp);
  // Records the minutes armed for and gives the timer's interval.
  TimerArming Arm(const LocalMoment& now, const Window& due);
  // Without a file: nothing armed, and a look at the start of the next minute.
  TimerArming Off(const LocalMoment& now);
  TimerArming Armed(const LocalMoment& now, int64_t wakeTime, const Minute& due);
  TimerArming LookAtNextMinute(const LocalMoment& now);
  // Sorts the lines a pass found into the due list.
  void KeepDueLines(std::vector<std::string_view>& due);
  // Hands every line of the file, read into `bytes`, to `pass`, and keeps
  // the file's stamp.
  template <class Pass>
  bool ReadInto(Pass& pass, std::string& bytes);
  // At a wake-up: when the file changed since it was read, what is due up to
  // the minute running is gathered anew from it.
  void ReadAgainIfChanged(const LocalMoment& now);

  const Clock& clock_;
  const Collation& collation_;
  const Files& files_;
  std::string fileName_;
  std::vector<std::string>& dueList_;
  std::optional<Window> armed_;
  Minute open_{};                      // every minute before it is dealt with
  std::optional<Minute> lookedUntil_;  // the last look found nothing due before it; none: up to now
  std::optional<LocalMoment> lastSeen_;
  int64_t wakeBy_ = 0;   // when the timer was last set to fire, on the clock as it stood
  FileStamp readStamp_;  // taken just before the last read
};
