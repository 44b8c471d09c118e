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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/CodePages.h"
#include "platform/Collation.h"
#include "platform/Files.h"
#include "scheduler/ClockWatch.h"
#include "scheduler/DueLines.h"

struct DueMinute {
  bool reached = false;  // the due minute has begun: not a wake-up only to look again
  bool carryOut = false;
  LocalDate date{};
  int minute = 0;                             // of the day, hour × 60 + minute
  std::vector<std::string> lines;             // a copy of the due list, in its order
  ClockMove clock = ClockMove::kWithinLimit;  // as this wake-up found it
  // The lines are those due anywhere from `caughtUpFrom` to this minute, as
  // the clock moved forward or minutes passed while lines were carried out.
  std::optional<Minute> caughtUpFrom;
};

class CronScheduler {
 public:
  // The file is read in the encoding `codePages` and its bytes call for
  // (ScheduleEncoding.h).
  CronScheduler(const Clock& clock, const Collation& collation, const Files& files, const CodePages& codePages,
                std::string scheduleFileName, std::vector<std::string>& dueList);

  // Fills the due list with the lines due at the earliest minute still to
  // come today (a minute counts until its first millisecond has passed; one
  // that was armed and not yet carried out still counts), or, with nothing
  // more today, at midnight. After the clock moved forward past the armed
  // minute, the due list holds instead every line due in the minutes since,
  // once, for the current minute. The file is read every time, and its lines
  // taken anew when its bytes changed. Without a file the due list keeps what
  // it held, and the timer wakes at the start of the next minute to look for one.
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

 private:
  // Reads the file, keeping its stamp, and takes its lines anew when the
  // bytes are not those last taken. False when it cannot be read.
  bool Read();
  // Fills the due list for the minutes passed, or else for the minutes ahead.
  TimerArming ArmForNext(const LocalMoment& now, const std::optional<MinuteSpan>& passed);
  // At a wake-up: when the file changed since it was read, what is due up to
  // the minute running is gathered anew from it.
  void GatherAgainIfChanged(const LocalMoment& now);
  // Sorts the lines due into the due list.
  void KeepDueLines(std::vector<std::string_view> due);

  const Clock& clock_;
  const Collation& collation_;
  const Files& files_;
  const CodePages& codePages_;
  std::string fileName_;
  std::vector<std::string>& dueList_;
  ClockWatch watch_;
  // The file's bytes as last taken, the lines read from them, which point
  // into them or into their conversion from the old code page, and the
  // buffer the next read goes to.
  std::string scheduleBytes_;
  std::string convertedBytes_;
  std::vector<ScheduledLine> schedule_;
  std::string readBytes_;
  FileStamp readStamp_;  // taken just before the last read
};
