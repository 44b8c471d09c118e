#include "scheduler/Cron.h"

#include <windows.h>
#include <shellapi.h>

#include "scheduler/ScheduleFile.h"
#include "scheduler/ScheduleLine.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace {

Cron* instance = nullptr;

// Application hooks stay for the whole run, so the time-change hook is added
// once and asks for the Cron of the moment.
void HookTimeChangeOnce() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  ui::Application::Instance().HookMainWindow([](ui::Message& message) {
    if (message.msg == WM_TIMECHANGE && instance && instance->Running()) instance->ScheduleNext();
    return false;
  });
}

}  // namespace

Cron::Cron(ui::Component* owner, std::unique_ptr<Clock> clock, std::string scheduleFileName)
    : ui::Component(owner),
      clock_(std::move(clock)),
      scheduleFileName_(std::move(scheduleFileName)),
      temporaryFileName_(FileNameWithExtension(scheduleFileName_, ".tmp")),
      cronTimer_(new ui::Timer(this)),
      scheduler_(*clock_, collation_, files_, scheduleFileName_, dueList_) {
  cronTimer_->SetEnabled(false);
  StartProgram = [](const std::string& program, const std::string& parameters, int showCommand) {
    // Nothing is reported when the shell cannot start it.
    (void)ShellExecuteA(nullptr, "open", program.c_str(), parameters.c_str(), "", showCommand);
  };
  instance = this;
}

Cron::~Cron() {
  if (instance == this) instance = nullptr;
  // The timer goes first, while what its handler may reach still exists.
  DestroyComponents();
}

Cron* Cron::Instance() { return instance; }

void Cron::Start(ui::NotifyEvent onTimer) {
  cronTimer_->OnTimer = std::move(onTimer);
  running_ = true;
}

void Cron::ScheduleNext() {
  cronTimer_->SetEnabled(false);
  TimerArming arming = scheduler_.ScheduleNext();
  if (!arming.enabled) return;
  cronTimer_->SetInterval(arming.interval);
  cronTimer_->SetEnabled(true);
}

DueMinute Cron::TakeDueMinute() { return scheduler_.TakeDueMinute(); }

bool Cron::AppendScheduleLine(const std::string& line) {
  return ::AppendScheduleLine(files_, {scheduleFileName_, temporaryFileName_}, line);
}

bool Cron::RemoveScheduleLine(const std::string& line) {
  if (!::RemoveScheduleLine(files_, {scheduleFileName_, temporaryFileName_}, line)) return false;
  if (OnLineRemoved) OnLineRemoved(line);
  return true;
}

void CronStartup() {
  CronStartup(std::make_unique<Win32Clock>(), FileNameWithExtension(Win32ModulePath().ExecutablePath(), ".sch"));
}

void CronStartup(std::unique_ptr<Clock> clock, const std::string& scheduleFileName) {
  delete instance;
  new Cron(&ui::Application::Instance(), std::move(clock), scheduleFileName);
  HookTimeChangeOnce();
}

void ScheduleNext() {
  if (instance) instance->ScheduleNext();
}

void AppendScheduleLine(const std::string& line) {
  if (instance) (void)instance->AppendScheduleLine(line);  // file errors are not shown
}

void RemoveScheduleLine(const std::string& line) {
  if (instance) (void)instance->RemoveScheduleLine(line);  // file errors are not shown
}
