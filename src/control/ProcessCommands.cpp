// Commands on the selected process itself: terminate it, set its priority
// class. Neither asks nor reports: a process that has ended, or refuses the
// access, stays as it is, and the refresh shows what really happened.
#include <optional>

#include "control/CommandTags.h"
#include "control/Commands.h"
#include "platform/ProcessHandle.h"
#include "ui/RadioGroup.h"

namespace {

// The twelve process-specific rights, from terminate to suspend-resume;
// no standard rights and no SYNCHRONIZE.
const DWORD kCommandAccess = 0x0FFF;

const DWORD kPriorityClasses[] = {REALTIME_PRIORITY_CLASS, HIGH_PRIORITY_CLASS, NORMAL_PRIORITY_CLASS,
                                  IDLE_PRIORITY_CLASS};

}  // namespace

uint32_t control::Commands::Kill(const std::optional<SelectedProcess>& selected) {
  if (!selected) return ERROR_INVALID_PARAMETER;
  DWORD error = ERROR_SUCCESS;
  {
    ProcessHandle process(selected->processId, kCommandAccess);
    if (!process || !TerminateProcess(process.Get(), 1)) error = GetLastError();
  }
  // Does not wait for the end: the process may still be listed.
  RefreshIfAutoUpdate();
  return error;
}

void control::SetPriority(uint32_t processId, int itemIndex) {
  ProcessHandle process(processId, kCommandAccess);
  if (process && itemIndex >= 0 && itemIndex < 4) SetPriorityClass(process.Get(), kPriorityClasses[itemIndex]);
}

// Shared by rgInput and rgPriority; the group's tag chooses the command.
void control::Commands::Radio(ui::Object* sender, const std::optional<SelectedProcess>& selected) {
  auto* group = dynamic_cast<ui::RadioGroup*>(sender);
  if (!group) return;
  if (selected) {
    const uint32_t processId = selected->processId;
    const int item = group->ItemIndex();
    bool wentOn = true;
    if (group->Tag() == kInputGroupTag) wentOn = AllowInput(processId, item);
    if (group->Tag() == kPriorityGroupTag) SetPriority(processId, item);
    if (wentOn) RefreshIfAutoUpdate();
  }
  // No item stays chosen, so the group acts as a row of buttons. Setting
  // the index raises no click, so the command does not run again.
  group->SetItemIndex(-1);
}
