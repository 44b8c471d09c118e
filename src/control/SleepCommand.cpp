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
  // Minutes that make no line are answered, and the schedule is not touched.
  const TimedKillOutcome outcome = TimedKillLine(schedule_.Now(), controls_.minutesToLive.Text(), selected->caption);
  if (!outcome.line) {
    ui::ShowMessage(outcome.refusal);
    return;
  }
  // The user asked for it, so a schedule that cannot take the line says so.
  if (!schedule_.Append(*outcome.line)) ui::ShowMessage(schedule_.NotWrittenMessage());
  schedule_.ScheduleNext();
}
