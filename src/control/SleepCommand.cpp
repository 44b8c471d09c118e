// Sleep: gives the selected process a number of minutes to live, as a
// one-shot KILL line in the schedule, and lets the scheduler re-arm itself.
#include <optional>
#include <string>

#include "control/Commands.h"
#include "control/TimedKill.h"
#include "ui/Forms.h"

void control::Commands::Sleep(const std::optional<SelectedProcess>& selected) {
  if (!selected) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  // A TimeEncodeError ends the command here and reaches the general error
  // handler: nothing is written, the scheduler is not touched.
  std::optional<std::string> line = TimedKillLine(schedule_.Now(), controls_.minutesToLive.Text(), selected->caption);
  if (!line) {
    ui::ShowMessage(kUseKillMessage);
    return;
  }
  // The user asked for it, so a schedule that cannot take the line says so.
  if (!schedule_.Append(*line)) ui::ShowMessage(schedule_.NotWrittenMessage());
  schedule_.ScheduleNext();
}
