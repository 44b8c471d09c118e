#pragma once
// The schedule's minutes against the local clock: which are dealt with,
// which the due list is armed for, and how the clock moved between two looks.
//
// The table of moves, against where the clock would stand had it only run:
// forward by up to three hours, the lines due in the minutes it skipped are
// caught up once; back by up to three hours, no minute is carried out a
// second time; further either way, the schedule starts anew from the minute
// running and nothing is carried out for the time in between.
#include <cstdint>
#include <optional>

#include "scheduler/DueLines.h"

enum class ClockMove {
  kWithinLimit,  // ran on, or moved by no more than the limit
  kSetAnew,      // moved further: the schedule starts anew from the minute running
};

struct TimerArming {
  bool enabled = false;
  unsigned interval = 0;  // milliseconds
  // The minute the due list is for; the timer may wake earlier, to look again.
  LocalDate dueDate{};
  int dueMinute = 0;
  ClockMove clock = ClockMove::kWithinLimit;  // as this look found it
};

// Where the armed minute stands at a wake-up. With nothing armed it has not begun.
enum class ArmedMinute { kNotBegun, kRunning, kOver };

class ClockWatch {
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

  // Compares the clock with where it stood at the last look (`atWakeUp`: the
  // timer has fired). Set anew, the minute running is the first of the new
  // schedule, held as if armed, and nothing before it is carried out.
  ClockMove Observe(const LocalMoment& now, bool atWakeUp);

  // The minutes the clock has passed that are still open, up to the one
  // running, when there are more than that one: what is due anywhere in them
  // is caught up at once. The minutes before them are dealt with.
  std::optional<MinuteSpan> MinutesPassed(const LocalMoment& now);
  // Nothing was due in them: they are dealt with too.
  void DealtWith(const MinuteSpan& passed);
  // Where a line may still be due: from the first open minute of today to
  // the coming midnight.
  MinuteSpan MinutesAhead(const LocalMoment& now) const;
  // From the first open minute to the one running; none before the first
  // open minute has begun.
  std::optional<MinuteSpan> OpenUntilNow(const LocalMoment& now) const;

  // The due list holds the lines due in `due`: at its last minute, or, when
  // it is longer, anywhere in it.
  void Hold(const MinuteSpan& due);
  // Hold, and the timer for it, which never sleeps past the start of the next minute.
  TimerArming Arm(const LocalMoment& now, const MinuteSpan& due);
  // Nothing is due (there is no file): nothing held.
  void Release();
  // Release, and a look at the start of the next minute.
  TimerArming Off(const LocalMoment& now);
  TimerArming LookAtNextMinute(const LocalMoment& now);

  // At a wake-up. When the armed minute is the one running, `due` is what
  // was held, and every minute up to it is then dealt with.
  ArmedMinute TakeArmed(const LocalMoment& now, MinuteSpan& due);

 private:
  TimerArming Armed(const LocalMoment& now, int64_t wakeTime, const Minute& due);

  std::optional<MinuteSpan> armed_;
  Minute open_{};                      // every minute before it is dealt with
  std::optional<Minute> lookedUntil_;  // the last look found nothing due before it; none: up to now
  std::optional<LocalMoment> lastSeen_;
  int64_t wakeBy_ = 0;  // when the timer was last set to fire, on the clock as it stood
};
