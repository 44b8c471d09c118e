#pragma once
// The scheduler as the rest of the program sees it: the schedule file's
// name, the lines due at the next wake-up and the timer that wakes for them,
// gathered in one object.
//
// Lifetime: the main window makes its Cron when it is built, owns it, and
// hands it to whoever needs it; CronTimer is the Cron's, and goes with it.
//
// FormCreate calls Start() with its handler, CronEvent, and then
// ScheduleNext(); from Start() on the scheduler is running. The handler
// disables CronTimer, calls TakeDueMinute(), carries out the returned lines
// when it says carryOut, and ends with ScheduleNext().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/PathName.h"
#include "platform/SystemFiles.h"
#include "platform/Win32Platform.h"
#include "scheduler/CronScheduler.h"
#include "scheduler/History.h"
#include "ui/Application.h"
#include "ui/Component.h"

namespace ui {
class Timer;
}

// The platform services a Cron works through, all passed in as the clock
// is, so that a test can pass its fakes.
struct CronPlatform {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Collation> collation;
  std::unique_ptr<Files> files;
  std::unique_ptr<DateTimeFormat> dateTimeFormat;
  std::unique_ptr<CodePages> codePages;  // which the schedule file is read and written in
};
// The Win32 ones, which the start-up gives: the local clock, the user's
// collation and date format, the system's files and code pages.
CronPlatform Win32CronPlatform();
// The same with another clock (tests).
CronPlatform Win32CronPlatform(std::unique_ptr<Clock> clock);
// The schedule of the running executable: beside it, with the extension ".sch".
std::string ScheduleFileBesideExecutable();

class Cron : public ui::Component {
 public:
  // The schedule is `scheduleFileName`, written through its temporary name.
  Cron(ui::Component* owner, CronPlatform platform, std::string scheduleFileName);
  ~Cron() override;
  Cron(const Cron&) = delete;
  Cron& operator=(const Cron&) = delete;

  const std::string& ScheduleFileName() const { return scheduleFileName_; }  // beside the executable, ".sch"
  std::string ScheduleTemporaryFileName() const { return TemporaryFileName(scheduleFileName_); }
  const std::vector<std::string>& DueList() const { return dueList_; }  // sorted, one entry per line ignoring case
  ui::Timer& CronTimer() { return *cronTimer_; }
  const Clock& LocalClock() const { return *platform_.clock; }
  // The file access of the schedule, and of the log files the LOG lines name.
  Files& FileAccess() { return *platform_.files; }
  const Collation& UserCollation() const { return *platform_.collation; }
  const DateTimeFormat& DateTimeFormats() const { return *platform_.dateTimeFormat; }
  const CodePages& ScheduleCodePages() const { return *platform_.codePages; }

  // Makes `onTimer` CronTimer's handler; the scheduler is running from now
  // on, and a change of the system time recomputes the wake-up.
  void Start(ui::NotifyEvent onTimer);
  bool Running() const { return running_; }

  // Only one copy of the program carries out a schedule file: the one that
  // owns a lock named after the file, at first the first copy started beside
  // it. In another copy CronTimer stays off; the file can still be edited
  // there, and the copy that carries it out reads it anew at every wake-up.
  // From Start() on, a watching copy tries for the lock every few seconds,
  // so that when the copy that owns it ends, however it ends, one watching
  // copy takes the schedule over within the minute: it starts from the
  // minute running then, so that nothing done before the hand-over is done
  // again, and raises OnTakeOver.
  bool CarriesOutSchedule() const { return carriesOut_; }
  std::function<void()> OnTakeOver;

  // Refills DueList from the schedule file and arms CronTimer for it; without
  // a file CronTimer stays disabled and DueList keeps what it held. When the
  // computation throws, CronTimer is armed for the start of the next minute
  // before the error goes on to the caller.
  void ScheduleNext();
  // At a wake-up of CronTimer: the lines to carry out now, if any.
  DueMinute TakeDueMinute();

  // False when the file could not be written.
  bool AppendScheduleLine(const std::string& line);
  // Raises OnLineRemoved when the line went from the file, so that a list
  // of the schedule kept elsewhere (the editor's) can drop it too; not when
  // the file had no such line or could not be written.
  bool RemoveScheduleLine(const std::string& line);
  std::function<void(const std::string& line)> OnLineRemoved;

  // Starts a RUN line's program through the shell, with no owner window,
  // the verb "open" and an empty directory, and says what came of it as the
  // history does; a test may put a recorder here.
  std::function<std::string(const std::string& program, const std::string& parameters, int showCommand)> StartProgram;

  // What the schedule did, beside the schedule file (Vantor.log). A record
  // that cannot be written is passed over.
  History& ScheduleHistory() { return history_; }
  void Record(const LocalDate& date, int minute, const std::string& outcome, const std::string& line);
  // At the minute running now.
  void RecordNow(const std::string& outcome, const std::string& line = std::string());

 private:
  CronPlatform platform_;
  std::string scheduleFileName_;
  std::vector<std::string> dueList_;
  History history_;
  // Where the clock stood at the scheduler's last look, for the history of a
  // clock set anew.
  std::optional<LocalMoment> lastLook_;
  void NoteClock(ClockMove move);
  ui::Timer* cronTimer_;  // owned as a component
  CronScheduler scheduler_;
  // True when this copy owns the lock now, or has no lock to go by.
  bool TakeScheduleLock();
  void TryToTakeOver();
  void Arm(const TimerArming& arming);

  bool running_ = false;
  struct HandleCloser {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, HandleCloser> scheduleLock_;
  bool carriesOut_ = true;
  ui::Timer* takeOverTimer_;  // owned as a component; on only while this copy watches
  ui::MainWindowHook timeChangeHook_;
};
