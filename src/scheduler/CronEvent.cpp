// The dispatcher: at a wake-up of CronTimer, the due lines are carried out
// through the main window, as if the user had selected the process and
// clicked the button.
#include <windows.h>

#include <string>
#include <vector>

#include "app/Form1.h"
#include "scheduler/Cron.h"
#include "scheduler/DueLine.h"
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

std::vector<std::string> Captions(ui::ListView& list) {
  std::vector<std::string> captions;
  captions.reserve(static_cast<size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) captions.push_back(list.Item(i).Caption());
  return captions;
}

// The row becomes the only selected one; selecting it rebuilds the module list.
void SelectOnly(ui::ListView& list, int index) {
  for (int i = 0; i < list.Count(); ++i)
    if (i != index && list.Item(i).Selected()) list.Item(i).SetSelected(false);
  list.Item(index).SetSelected(true);
}

// One step of the walk, carried out with nobody watching. What a command
// would have told the user goes nowhere, and an error ends only this step,
// so that the walk goes on to the next line and the next minute: both are
// dropped on purpose. Messages are handled between the steps, outside this,
// so a user's own click then gets its message box as ever.
template <class Step>
void Unattended(TForm1& form, Step&& step) {
  TForm1::NoticesTo nobody(form, [](const std::string&) {});
  try {
    step();
  } catch (...) {
  }
}

void CarryOut(TForm1& form, Cron& cron, const DueLine& action) {
  switch (action.action) {
    case 'K':
    case 'H':
    case 'S': {
      // Of processes of one name, the first in snapshot order, as in an
      // unsorted list, whatever order a column click keeps.
      const std::vector<int> bySnapshot = form.ListView1->RowsInSourceOrder();
      std::vector<std::string> captions;
      for (int index : bySnapshot) captions.push_back(form.ListView1->Item(index).Caption());
      const int found = FindTargetRow(captions, action.target, cron.UserCollation());
      if (found < 0) break;
      SelectOnly(*form.ListView1, bySnapshot[static_cast<size_t>(found)]);
      if (action.action == 'K') form.ButtonClick(form.bKill);
      if (action.action == 'H') form.bHideClick(form.bHide);
      if (action.action == 'S') form.bHideClick(form.bShow);
      break;
    }
    case 'L':
      // A log that cannot be written is passed over in silence.
      (void)WriteLogEntry(cron.FileAccess(), action.target, ComputerName(), UserName(), cron.LocalClock().Now(),
                          cron.DateTimeFormats(), Captions(*form.ListView1));
      break;
    case 'R':
      cron.StartProgram(action.program, action.parameters, action.showCommand);
      break;
    default:
      break;
  }
}

}  // namespace

void TForm1::CronEvent(ui::Object*) {
  Cron* cron = Cron::Instance();
  if (!cron) return;
  ui::Application& application = ui::Application::Instance();
  cron->CronTimer().SetEnabled(false);
  // A copy of the due lines: a Save, a Delete or a timed kill while messages
  // are handled below refills DueList, which must not move under the walk.
  DueMinute due;
  Unattended(*this, [&] { due = cron->TakeDueMinute(); });
  // Looked at after it: a file changed since the last read is read again there.
  const bool nothingDue = cron->DueList().empty();
  const auto scheduleNext = [this] { Unattended(*this, [] { ScheduleNext(); }); };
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

  Unattended(*this, [this] { RefreshProcessList(); });
  for (const std::string& line : due.lines) {
    DueLine action;
    Unattended(*this, [&] {
      action = ParseDueLine(line);
      CarryOut(*this, *cron, action);
    });
    application.ProcessMessages();
    // Removed whether or not its target was found.
    if (action.oneShot) Unattended(*this, [&] { RemoveScheduleLine(line); });
    cron = Cron::Instance();  // what the handled messages left
    if (!cron) return;
  }
  application.ProcessMessages();
  scheduleNext();
}
