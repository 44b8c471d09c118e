// The dispatcher: at a wake-up of CronTimer, the due lines are carried out
// through the main window, as if the user had selected the process and
// clicked the button.
#include <windows.h>

#include <string>
#include <vector>

#include "scheduler/Cron.h"
#include "scheduler/Schedule.h"
#include "scheduler/DueLine.h"
#include "scheduler/History.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace {

const DWORD kEmptyWakeUpPause = 100;  // milliseconds

// The names come back zero-terminated in a zeroed buffer of 256, whatever the
// call's result.
std::string ComputerName() {
  char name[256] = {};
  DWORD size = sizeof name - 1;
  (void)GetComputerNameA(name, &size);
  return name;
}

std::string UserName() {
  char name[256] = {};
  DWORD size = sizeof name - 1;
  (void)GetUserNameA(name, &size);
  return name;
}

// One step of the walk, carried out with nobody watching. What a command
// would have told the user goes nowhere, and an error ends only this step,
// so that the walk goes on to the next line and the next minute: both are
// dropped on purpose. Messages are handled between the steps, outside this,
// so a user's own click then gets its message box as ever.
template <class Step>
void Unattended(DispatchTarget& target, Step&& step) {
  target.WithoutNotices([&] {
    try {
      step();
    } catch (...) {
    }
  });
}

// Carries the line out and says what came of it, as the history tells it.
std::string CarryOut(DispatchTarget& target, Cron& cron, const DueLine& action) {
  switch (action.action) {
    case 'K':
    case 'H':
    case 'S': {
      // Of processes of one name, the first in snapshot order, as in an
      // unsorted list, whatever order a column click keeps.
      const int found = FindTargetRow(target.CaptionsInSnapshotOrder(), action.target, cron.UserCollation());
      if (found < 0) return NoProcessOutcome();
      target.SelectOnlyInSnapshotOrder(static_cast<size_t>(found));
      const uint32_t processId = target.SelectedProcessId();
      if (action.action == 'K') {
        const uint32_t error = target.Kill();
        return error ? FailedOutcome(SystemErrorText(error)) : DoneWithProcess(processId);
      }
      const std::string told = action.action == 'H' ? target.Hide() : target.Show();
      return told.empty() ? DoneWithProcess(processId) : FailedOutcome(told);
    }
    case 'L':
      // Nothing is shown when the log cannot be written; the history tells it.
      if (WriteLogEntry(cron.FileAccess(), action.target, ComputerName(), UserName(), cron.LocalClock().Now(),
                        cron.DateTimeFormats(), target.Captions()))
        return DoneWithLog(action.target);
      if (const DWORD error = GetLastError()) return FailedOutcome(SystemErrorText(error));
      return FailedOutcome("the log could not be written");
    case 'R':
      return cron.StartProgram(action.program, action.parameters, action.showCommand);
    default:
      return FailedOutcome("no action of that name");
  }
}

}  // namespace

Schedule::Schedule(ui::Form& mainWindow, DispatchTarget& target) : mainWindow_(mainWindow), target_(target) {}

void Schedule::CronEvent() {
  Cron* cron = Cron::Instance();
  if (!cron) return;
  ui::Application& application = ui::Application::Instance();
  cron->CronTimer().SetEnabled(false);
  // A copy of the due lines: a Save, a Delete or a timed kill while messages
  // are handled below refills DueList, which must not move under the walk.
  DueMinute due;
  Unattended(target_, [&] { due = cron->TakeDueMinute(); });
  // Looked at after it: a file changed since the last read is read again there.
  const bool nothingDue = cron->DueList().empty();
  const auto scheduleNext = [this] { Unattended(target_, [] { ScheduleNext(); }); };
  if (!due.reached) {  // a look at the clock on the way to the due minute
    scheduleNext();
    return;
  }
  if (nothingDue) {
    Sleep(kEmptyWakeUpPause);
    application.ProcessMessages();
    scheduleNext();
    return;
  }
  if (!due.carryOut) {  // the clock moved on: ScheduleNext gathers what it skipped
    scheduleNext();
    return;
  }

  Unattended(target_, [this] { target_.RefreshProcessList(); });
  if (due.caughtUp)
    cron->Record(due.date, due.minute, CaughtUpOutcome(due.firstDate, due.firstMinute, due.date, due.minute),
                 std::string());
  for (const std::string& line : due.lines) {
    DueLine action;
    std::string outcome = FailedOutcome("an error ended it");
    Unattended(target_, [&] {
      action = ParseDueLine(line);
      outcome = CarryOut(target_, *cron, action);
    });
    cron->Record(due.date, due.minute, outcome, line);
    application.ProcessMessages();
    cron = Cron::Instance();  // what the handled messages left
    if (!cron) return;
    // Removed whether or not its target was found.
    if (action.oneShot) {
      bool removed = false;
      Unattended(target_, [&] { removed = cron->RemoveScheduleLine(line); });
      if (!removed) cron->Record(due.date, due.minute, NotRemovedOutcome(), line);
    }
  }
  application.ProcessMessages();
  scheduleNext();
}
