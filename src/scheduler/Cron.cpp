#include "scheduler/Cron.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "base/HexText.h"
#include "scheduler/ScheduleFile.h"
#include "scheduler/ScheduleLine.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Timer.h"

namespace {

// One name for every spelling of the file's full path, short enough for any
// object name: the path is compared as the file system does, ignoring case.
std::string ScheduleLockName(const std::string& scheduleFileName) {
  std::string path(MAX_PATH, '\0');
  DWORD length = GetFullPathNameA(scheduleFileName.c_str(), static_cast<DWORD>(path.size()), &path[0], nullptr);
  if (length >= path.size()) {
    path.resize(length);
    length = GetFullPathNameA(scheduleFileName.c_str(), static_cast<DWORD>(path.size()), &path[0], nullptr);
  }
  if (length == 0 || length >= path.size()) {
    path = scheduleFileName;
  } else {
    path.resize(length);
  }
  // Upper-cased as whole letters, as the file system compares them (é and É
  // name one folder), and in wide characters, where a capital of another
  // length in UTF-8 cannot break a letter; back in the program's code page,
  // a path of a to z keeps the name it always had.
  std::wstring wide = ui::WideText(path);
  if (!wide.empty()) CharUpperBuffW(&wide[0], static_cast<DWORD>(wide.size()));
  path = ui::NarrowText(wide);
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
  return "Global\\Vantor.Schedule." + HexText(hash, 16);
}

int MinuteOfDay(const LocalMoment& moment) { return static_cast<int>(moment.timeOfDay / kMillisecondsPerMinute); }

// The shell's own error box is kept away: nobody may be there to close it.
std::string StartThroughShell(const std::string& program, const std::string& parameters, int showCommand) {
  SHELLEXECUTEINFOA start{};
  start.cbSize = sizeof start;
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  start.lpVerb = "open";
  start.lpFile = program.c_str();
  start.lpParameters = parameters.c_str();
  start.lpDirectory = "";
  start.nShow = showCommand;
  if (!ShellExecuteExA(&start)) return FailedOutcome(SystemErrorText(GetLastError()));
  // A document handed to a program already running starts no process.
  if (!start.hProcess) return DoneWithoutProcess();
  const DWORD processId = GetProcessId(start.hProcess);
  CloseHandle(start.hProcess);
  return processId ? DoneWithProcess(processId) : DoneWithoutProcess();
}

// How often a watching copy tries for the lock; the promise is a minute.
const unsigned kTakeOverInterval = 3000;  // milliseconds

}  // namespace

void Cron::HandleCloser::operator()(void* handle) const { CloseHandle(handle); }

Cron::Cron(ui::Component* owner, CronPlatform platform, std::string scheduleFileName)
    : ui::Component(owner),
      platform_(std::move(platform)),
      scheduleFileName_(std::move(scheduleFileName)),
      history_(*platform_.files, HistoryFileNameFor(scheduleFileName_)),
      cronTimer_(new ui::Timer(this)),
      scheduler_(*platform_.clock, *platform_.collation, *platform_.files, *platform_.codePages, scheduleFileName_,
                 dueList_),
      takeOverTimer_(new ui::Timer(this)) {
  cronTimer_->SetEnabled(false);
  takeOverTimer_->SetEnabled(false);
  takeOverTimer_->SetInterval(kTakeOverInterval);
  takeOverTimer_->OnTimer = [this](ui::Object*) { TryToTakeOver(); };
  carriesOut_ = TakeScheduleLock();
  StartProgram = StartThroughShell;
  timeChangeHook_ = ui::MainWindowHook([this](ui::Message& message) {
    if (message.msg == WM_TIMECHANGE && running_) {
      // Nobody is there to read of a failure, and the timer is armed all the same.
      try {
        ScheduleNext();
      } catch (...) {
      }
    }
    return false;
  });
}

Cron::~Cron() {
  // Closing the handle alone would leave the lock owned by this thread.
  if (scheduleLock_ && carriesOut_) ReleaseMutex(scheduleLock_.get());
  // The timer goes first, while what its handler may reach still exists.
  DestroyComponents();
}

bool Cron::TakeScheduleLock() {
  if (!scheduleLock_) {
    SetLastError(ERROR_SUCCESS);
    HANDLE lock = CreateMutexA(nullptr, FALSE, ScheduleLockName(scheduleFileName_).c_str());
    // Held by a copy of another user when access is denied; without a lock
    // for some other reason this copy carries the schedule out all the same.
    if (!lock) return GetLastError() != ERROR_ACCESS_DENIED;
    scheduleLock_.reset(lock);
  }
  // Owned by this thread, which lives as long as the program: the system
  // lets the lock go when the program ends, also when it is killed, and a
  // watching copy then gets it abandoned.
  const DWORD taken = WaitForSingleObject(scheduleLock_.get(), 0);
  return taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED;
}

void Cron::TryToTakeOver() {
  // A failure is quiet and tried again at the next tick, as nobody may be
  // there to answer a box; the watch ends only once all of it is done.
  try {
    if (!carriesOut_) {
      if (!TakeScheduleLock()) return;
      carriesOut_ = true;
      RecordNow(TookOverOutcome());
    }
    // The scheduler has not run in this copy, so it starts from now: the
    // minute running has begun and is not carried out again.
    ScheduleNext();
    if (OnTakeOver) OnTakeOver();
    takeOverTimer_->SetEnabled(false);
  } catch (...) {
  }
}

void Cron::Start(ui::NotifyEvent onTimer) {
  cronTimer_->OnTimer = std::move(onTimer);
  running_ = true;
  if (!carriesOut_) takeOverTimer_->SetEnabled(true);
}

void Cron::ScheduleNext() {
  cronTimer_->SetEnabled(false);
  if (!carriesOut_) return;
  TimerArming arming;
  try {
    arming = scheduler_.ScheduleNext();
    NoteClock(arming.clock);
  } catch (...) {
    // Whatever failed, the schedule is looked at again within the minute
    // instead of stopping until something else asks.
    Arm(scheduler_.LookAtNextMinute());
    throw;
  }
  Arm(arming);
}

void Cron::Arm(const TimerArming& arming) {
  if (!arming.enabled) return;
  cronTimer_->SetInterval(arming.interval);
  cronTimer_->SetEnabled(true);
}

DueMinute Cron::TakeDueMinute() {
  DueMinute due = scheduler_.TakeDueMinute();
  NoteClock(due.clock);
  return due;
}

void Cron::NoteClock(ClockMove move) {
  const LocalMoment now = LocalClock().Now();
  if (move == ClockMove::kSetAnew && lastLook_)
    Record(now.date, MinuteOfDay(now), ClockSetAnewOutcome(lastLook_->date, MinuteOfDay(*lastLook_)), std::string());
  lastLook_ = now;
}

void Cron::Record(const LocalDate& date, int minute, const std::string& outcome, const std::string& line) {
  (void)history_.Append(HistoryRecord(date, minute, outcome, line));  // passed over when it cannot be written
}

void Cron::RecordNow(const std::string& outcome, const std::string& line) {
  const LocalMoment now = LocalClock().Now();
  Record(now.date, MinuteOfDay(now), outcome, line);
}

bool Cron::AppendScheduleLine(const std::string& line) {
  return ::AppendScheduleLine(FileAccess(), ScheduleCodePages(), scheduleFileName_, line);
}

bool Cron::RemoveScheduleLine(const std::string& line) {
  const LineRemoval removal = ::RemoveScheduleLine(FileAccess(), ScheduleCodePages(), scheduleFileName_, line);
  if (removal == LineRemoval::Removed && OnLineRemoved) OnLineRemoved(line);
  return removal != LineRemoval::NotWritten;
}

CronPlatform Win32CronPlatform() {
  return {std::make_unique<Win32Clock>(), std::make_unique<Win32Collation>(), std::make_unique<SystemFiles>(),
          std::make_unique<Win32DateTimeFormat>(), std::make_unique<Win32CodePages>()};
}

CronPlatform Win32CronPlatform(std::unique_ptr<Clock> clock) {
  CronPlatform platform = Win32CronPlatform();
  platform.clock = std::move(clock);
  return platform;
}

std::string ScheduleFileBesideExecutable() { return FileNameWithExtension(Win32ModulePath().ExecutablePath(), ".sch"); }
