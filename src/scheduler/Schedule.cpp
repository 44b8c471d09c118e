// The schedule as the main window holds it. The dispatcher: at a wake-up of
// CronTimer, the due lines are carried out through the main window, as if
// the user had selected the process and clicked the button.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scheduler/Cron.h"
#include "scheduler/CronForm.h"
#include "scheduler/Schedule.h"
#include "scheduler/DueLine.h"
#include "scheduler/History.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace {

const DWORD kEmptyWakeUpPause = 100;  // milliseconds
const char kElsewhere[] = " (schedule carried out by another copy)";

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
      // Selected for the user to see; the command acts on the process of
      // the row found, not on whatever the list has selected by then.
      const std::optional<uint32_t> process = target.SelectOnlyInSnapshotOrder(static_cast<size_t>(found));
      if (!process) return NoProcessOutcome();
      if (action.action == 'K') {
        const uint32_t error = target.Kill(*process);
        return error ? FailedOutcome(SystemErrorText(error)) : DoneWithProcess(*process);
      }
      const std::string told = action.action == 'H' ? target.Hide(*process) : target.Show(*process);
      return told.empty() ? DoneWithProcess(*process) : FailedOutcome(told);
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

Schedule::Schedule(ui::Form& mainWindow, Cron& cron, DispatchTarget& target, CaptionSink showCaption)
    : mainWindow_(mainWindow), cron_(cron), target_(target), showCaption_(std::move(showCaption)) {}

void Schedule::ShowWhoCarriesItOut() {
  if (cron_.CarriesOutSchedule()) return;
  const std::string own = mainWindow_.Caption();
  showCaption_(own + kElsewhere);
  cron_.OnTakeOver = [this, own] { showCaption_(own); };
}

void Schedule::Start(ui::NotifyEvent onTimer) {
  cron_.Start(std::move(onTimer));
  cron_.ScheduleNext();
}

void Schedule::OpenEditor() {
  // Deleted when the modal loop ends, or when an error ends it.
  auto dialog = std::make_unique<TCron>(&mainWindow_, cron_);
  dialog->ShowModal();
}

void Schedule::CronEvent() {
  Cron* cron = &cron_;
  ui::Application& application = ui::Application::Instance();
  cron->CronTimer().SetEnabled(false);
  // A copy of the due lines: a Save, a Delete or a timed kill while messages
  // are handled below refills DueList, which must not move under the walk.
  DueMinute due;
  Unattended(target_, [&] { due = cron->TakeDueMinute(); });
  // Looked at after it: a file changed since the last read is read again there.
  const bool nothingDue = cron->DueList().empty();
  const auto scheduleNext = [this, cron] { Unattended(target_, [cron] { cron->ScheduleNext(); }); };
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
  if (due.caughtUpFrom)
    cron->Record(due.date, due.minute,
                 CaughtUpOutcome(due.caughtUpFrom->date, due.caughtUpFrom->minute, due.date, due.minute),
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
