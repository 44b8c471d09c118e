// Commands on the selected process itself: terminate it, set its priority
// class. Neither asks nor reports: a process that has ended, or refuses the
// access, stays as it is, and the refresh shows what really happened.
#include "app/Form1.h"
#include "control/CommandTags.h"
#include "control/Commands.h"
#include "platform/ProcessHandle.h"

namespace {

// The twelve process-specific rights, from terminate to suspend-resume;
// no standard rights and no SYNCHRONIZE.
const DWORD kCommandAccess = 0x0FFF;

const DWORD kPriorityClasses[] = {REALTIME_PRIORITY_CLASS, HIGH_PRIORITY_CLASS, NORMAL_PRIORITY_CLASS,
                                  IDLE_PRIORITY_CLASS};

}  // namespace

void TForm1::ButtonClick(ui::Object*) {
  ui::ListItem row = ListView1->Selected();
  if (!row) return;
  {
    ProcessHandle process(row.Data(), kCommandAccess);
    if (process) TerminateProcess(process.Get(), 1);
  }
  // Does not wait for the end: the process may still be listed.
  if (cAutoUpdate->Checked()) RefreshProcessList();
}

void control::SetPriority(uint32_t processId, int itemIndex) {
  ProcessHandle process(processId, kCommandAccess);
  if (process && itemIndex >= 0 && itemIndex < 4) SetPriorityClass(process.Get(), kPriorityClasses[itemIndex]);
}

// Shared by rgInput and rgPriority; the group's tag chooses the command.
void TForm1::RadioClick(ui::Object* sender) {
  auto* group = dynamic_cast<ui::RadioGroup*>(sender);
  if (!group) return;
  ui::ListItem row = ListView1->Selected();
  if (row) {
    const uint32_t processId = row.Data();
    const int item = group->ItemIndex();
    bool wentOn = true;
    if (group->Tag() == control::kInputGroupTag) wentOn = control::AllowInput(*this, processId, item);
    if (group->Tag() == control::kPriorityGroupTag) control::SetPriority(processId, item);
    if (wentOn && cAutoUpdate->Checked()) RefreshProcessList();
  }
  // No item stays chosen, so the group acts as a row of buttons. Setting
  // the index raises no click, so the command does not run again.
  group->SetItemIndex(-1);
}
