#include "scheduler/CronScheduler.h"

#include "scheduler/DueOrder.h"
#include "scheduler/ScheduleEncoding.h"

CronScheduler::CronScheduler(const Clock& clock, const Collation& collation, const Files& files,
                             const CodePages& codePages, std::string scheduleFileName,
                             std::vector<std::string>& dueList)
    : clock_(clock),
      collation_(collation),
      files_(files),
      codePages_(codePages),
      fileName_(std::move(scheduleFileName)),
      dueList_(dueList) {}

bool CronScheduler::Read() {
  // Taken first, so that a write made while the file is read shows at the next look.
  readStamp_ = files_.Stamp(fileName_);
  if (!files_.Read(fileName_, readBytes_)) return false;
  // Compared, not trusted to the stamp: a change that keeps the size within
  // the resolution of the file's time (2 seconds on FAT) still counts here.
  if (readBytes_ != scheduleBytes_) {
    scheduleBytes_.swap(readBytes_);
    ReadSchedule(ScheduleCoding(codePages_, scheduleBytes_).ReadFile(scheduleBytes_, convertedBytes_), schedule_);
  }
  return true;
}

void CronScheduler::KeepDueLines(std::vector<std::string_view> due) {
  SortDistinct(due, collation_);
  dueList_.assign(due.begin(), due.end());
}

TimerArming CronScheduler::LookAtNextMinute() { return watch_.LookAtNextMinute(clock_.Now()); }

TimerArming CronScheduler::ScheduleNext() {
  const LocalMoment now = clock_.Now();
  const ClockMove move = watch_.Observe(now, false);
  const std::optional<MinuteSpan> passed = watch_.MinutesPassed(now);
  TimerArming arming = Read() ? ArmForNext(now, passed) : watch_.Off(now);
  arming.clock = move;
  return arming;
}

TimerArming CronScheduler::ArmForNext(const LocalMoment& now, const std::optional<MinuteSpan>& passed) {
  if (passed) {
    std::vector<std::string_view> due = LinesDueIn(schedule_, *passed);
    if (!due.empty()) {
      KeepDueLines(std::move(due));
      return watch_.Arm(now, *passed);
    }
    watch_.DealtWith(*passed);
  }
  DueLines next = FirstDueLines(schedule_, watch_.MinutesAhead(now));
  // With nothing due, the timer still looks at midnight, with an empty list.
  const Minute at = next.lines.empty() ? Minute{DayAfter(now.date), 0} : next.minute;
  KeepDueLines(std::move(next.lines));
  return watch_.Arm(now, {at, at});
}

void CronScheduler::GatherAgainIfChanged(const LocalMoment& now) {
  // Before the first open minute has begun, ScheduleNext reads the file anyway.
  const std::optional<MinuteSpan> open = watch_.OpenUntilNow(now);
  if (!open || files_.Stamp(fileName_) == readStamp_) return;
  // The file as it stands decides what is due from the first open minute to
  // this one: a line saved since the last read counts, one deleted does not.
  if (!Read()) {
    // The file went: nothing is due, and ScheduleNext arms the look for it.
    watch_.Release();
    return;
  }
  KeepDueLines(LinesDueIn(schedule_, *open));
  watch_.Hold(*open);
}

DueMinute CronScheduler::TakeDueMinute() {
  DueMinute result;
  const LocalMoment now = clock_.Now();
  result.clock = watch_.Observe(now, true);
  // The due list is from before the change; ScheduleNext gathers the minute anew.
  if (result.clock == ClockMove::kSetAnew) {
    result.reached = true;
    return result;
  }
  GatherAgainIfChanged(now);
  MinuteSpan due{};
  const ArmedMinute armed = watch_.TakeArmed(now, due);
  result.reached = armed != ArmedMinute::kNotBegun;
  if (armed != ArmedMinute::kRunning || dueList_.empty()) return result;
  result.carryOut = true;
  result.date = due.last.date;
  result.minute = due.last.minute;
  result.lines = dueList_;
  if (MinuteIndex(due.first) < MinuteIndex(due.last)) result.caughtUpFrom = due.first;
  return result;
}
