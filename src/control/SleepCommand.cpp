// Sleep: gives the selected process a number of minutes to live, as a
// one-shot KILL line in the schedule, and lets the scheduler re-arm itself.
#include <optional>
#include <string>

#include "app/Form1.h"
#include "control/TimedKill.h"
#include "scheduler/Cron.h"
#include "scheduler/CronEditor.h"

void TForm1::bSleepClick(ui::Object*) {
  ui::ListItem row = ListView1->Selected();
  Cron* cron = Cron::Instance();
  if (!row || !cron) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  // A TimeEncodeError ends the command here and reaches the general error
  // handler: nothing is written, the scheduler is not touched.
  std::optional<std::string> line = TimedKillLine(cron->LocalClock().Now(), sSleep->Text(), row.Caption());
  if (!line) {
    ui::ShowMessage(kUseKillMessage);
    return;
  }
  // The user asked for it, so a schedule that cannot take the line says so.
  if (!cron->AppendScheduleLine(*line)) ui::ShowMessage(ScheduleNotWrittenMessage(cron->ScheduleFileName()));
  cron->ScheduleNext();
}
