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

}  // namespace

void TForm1::CronEvent(ui::Object*) {
  Cron* cron = Cron::Instance();
  if (!cron) return;
  ui::Application& application = ui::Application::Instance();
  cron->CronTimer().SetEnabled(false);
  // A copy of the due lines: a Save, a Delete or a timed kill while messages
  // are handled below refills DueList, which must not move under the walk.
  const DueMinute due = cron->TakeDueMinute();
  // Looked at after it: a file changed since the last read is read again there.
  const bool nothingDue = cron->DueList().empty();
  if (!due.reached) {  // a look at the clock on the way to the due minute
    ScheduleNext();
    return;
  }
  if (nothingDue) {
    Sleep(kEmptyWakeUpPause);
    application.ProcessMessages();
    ScheduleNext();
    return;
  }
  if (!due.carryOut) {  // the clock moved on: ScheduleNext gathers what it skipped
    ScheduleNext();
    return;
  }

  RefreshProcessList();
  for (const std::string& line : due.lines) {
    const DueLine action = ParseDueLine(line);
    switch (action.action) {
      case 'K':
      case 'H':
      case 'S': {
        const int row = FindTargetRow(Captions(*ListView1), action.target, cron->UserCollation());
        if (row < 0) break;
        SelectOnly(*ListView1, row);
        if (action.action == 'K') ButtonClick(bKill);
        if (action.action == 'H') bHideClick(bHide);
        if (action.action == 'S') bHideClick(bShow);
        break;
      }
      case 'L':
        // A log that cannot be written is passed over in silence.
        (void)WriteLogEntry(cron->FileAccess(), action.target, ComputerName(), UserName(), cron->LocalClock().Now(),
                            cron->DateTimeFormats(), Captions(*ListView1));
        break;
      case 'R':
        cron->StartProgram(action.program, action.parameters, action.showCommand);
        break;
      default:
        break;
    }
    application.ProcessMessages();
    // Removed whether or not its target was found.
    if (action.oneShot) RemoveScheduleLine(line);
    cron = Cron::Instance();  // what the handled messages left
    if (!cron) return;
  }
  application.ProcessMessages();
  ScheduleNext();
}
