#include "scheduler/Cron.h"

#include <windows.h>

#include <memory>

#include "platform/Win32Platform.h"
#include "scheduler/ScheduleFile.h"
#include "ui/Application.h"
#include "ui/Timer.h"

std::string ScheduleFileName;
std::string ScheduleTemporaryFileName;
std::vector<std::string> DueList;
ui::Timer* CronTimer = nullptr;

namespace {

Win32Clock localClock;
Win32Collation userCollation;
Win32Files scheduleFiles;
std::unique_ptr<CronScheduler> scheduler;
bool timeChangeHooked = false;

SchedulePaths Paths() { return {ScheduleFileName, ScheduleTemporaryFileName}; }

}  // namespace

void CronStartup() { CronStartup(localClock, FileNameWithExtension(Win32ModulePath().ExecutablePath(), ".sch")); }

void CronStartup(const Clock& clock, const std::string& scheduleFileName) {
  ScheduleFileName = scheduleFileName;
  ScheduleTemporaryFileName = FileNameWithExtension(scheduleFileName, ".tmp");
  DueList.clear();
  ui::Application& application = ui::Application::Instance();
  if (!CronTimer) CronTimer = new ui::Timer(&application);
  CronTimer->SetEnabled(false);
  scheduler = std::make_unique<CronScheduler>(clock, userCollation, scheduleFiles, ScheduleFileName, DueList);
  if (!timeChangeHooked) {
    timeChangeHooked = true;
    application.HookMainWindow([](ui::Message& message) {
      // Only a running scheduler is re-armed: without a handler (the
      // tool-help binding failed) it stays idle for the whole run.
      if (message.msg == WM_TIMECHANGE && CronTimer && CronTimer->OnTimer) ScheduleNext();
      return false;
    });
  }
}

void ScheduleNext() {
  if (!scheduler || !CronTimer) return;
  CronTimer->SetEnabled(false);
  TimerArming arming = scheduler->ScheduleNext();
  if (!arming.enabled) return;
  CronTimer->SetInterval(arming.interval);
  CronTimer->SetEnabled(true);
}

DueMinute TakeDueMinute() { return scheduler ? scheduler->TakeDueMinute() : DueMinute{}; }

void AppendScheduleLine(const std::string& line) {
  (void)AppendScheduleLine(scheduleFiles, Paths(), line);  // file errors are not shown
}

void RemoveScheduleLine(const std::string& line) {
  (void)RemoveScheduleLine(scheduleFiles, Paths(), line);  // file errors are not shown
}
