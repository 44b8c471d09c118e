// Sleep: gives the selected process a number of minutes to live, as a
// one-shot KILL line in the schedule, and lets the scheduler re-arm itself.
#include "control/SleepCommand.h"

#include <optional>
#include <string>

#include "app/Form1.h"
#include "control/TimedKill.h"
#include "platform/CronPlatformWin32.h"
#include "scheduler/Cron.h"

namespace {

Win32LocalClock localClock;
const ScheduleClock* timedKillClock = &localClock;

}  // namespace

const ScheduleClock& control::TimedKillClock() { return *timedKillClock; }

void control::UseTimedKillClock(const ScheduleClock& clock) { timedKillClock = &clock; }

void TForm1::bSleepClick(ui::Object*) {
  ui::ListItem row = ListView1->Selected();
  if (!row) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  // A TimeEncodeError ends the command here and reaches the general error
  // handler: nothing is written, the scheduler is not touched.
  std::optional<std::string> line = TimedKillLine(control::TimedKillClock().Now(), sSleep->Text(), row.Caption());
  if (!line) {
    ui::ShowMessage(kUseKillMessage);
    return;
  }
  AppendScheduleLine(*line);
  ScheduleNext();
}
