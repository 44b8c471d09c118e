// Commands on the first top-level window of the selected process. The
// results of the window operations are not examined: a window that refuses
// one (another thread's window cannot be destroyed) simply stays as it was.
//
// Each command keeps the window its own lookup returned: while its message
// box or input box is open, a timer may run a lookup of its own and change
// TargetWnd.
#include <cstring>
#include <string>

#include "app/Form1.h"
#include "control/CommandTags.h"
#include "control/Commands.h"
#include "ui/Forms.h"

namespace {

const char kNoWindow[] = "Coulnd't find handle";

int TagOf(ui::Object* sender) {
  auto* component = dynamic_cast<ui::Component*>(sender);
  return component ? component->Tag() : 0;
}

void AskForTitle(HWND window) {
  // Zero-filled, so a title that cannot be read comes back empty; the
  // limit of 255 keeps at most 254 characters.
  std::string title(255, '\0');
  GetWindowTextA(window, &title[0], 255);
  title.resize(std::strlen(title.c_str()));
  const std::string answer = ui::InputBox("Set to:", "", title);
  SetWindowTextA(window, answer.c_str());
}

}  // namespace

void TForm1::bHideClick(ui::Object* sender) {
  ui::ListItem row = ListView1->Selected();
  if (!row) return;
  // No window, nothing to hide or show; the scheduler calls this too, so no message.
  if (!FindProcessWindow(row.Data())) return;
  HWND window = TargetWnd;
  auto* button = dynamic_cast<ui::Control*>(sender);
  const bool hide = button && button->Caption() == "&Hide";
  // Shown without activation, in whatever size and state it has.
  ShowWindow(window, hide ? SW_HIDE : SW_SHOWNA);
  if (cAutoUpdate->Checked()) RefreshProcessList();
}

void TForm1::HWNDClick(ui::Object* sender) {
  ui::ListItem row = ListView1->Selected();
  if (!row) return;
  if (!FindProcessWindow(row.Data())) {
    ui::ShowMessage(kNoWindow);
    return;
  }
  HWND window = TargetWnd;
  switch (TagOf(sender)) {
    case control::kTopTag:
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      break;
    case control::kCaptionTag:
      AskForTitle(window);
      break;
    case control::kMinimizeTag:
      CloseWindow(window);  // minimises; it does not close
      break;
    case control::kBottomTag:
      // Out of the top-most group first, or HWND_BOTTOM would leave it above every normal window.
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case control::kDestroyTag:
      DestroyWindow(window);
      break;
    case control::kInitTag:
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 200, 200, SWP_NOCOPYBITS | SWP_SHOWWINDOW);
      break;
    default:
      break;
  }
  if (cAutoUpdate->Checked()) RefreshProcessList();
}

bool control::AllowInput(TForm1& form, uint32_t processId, int itemIndex) {
  if (!form.FindProcessWindow(processId)) {
    ui::ShowMessage(kNoWindow);
    return false;
  }
  HWND window = form.TargetWnd;
  if (itemIndex == 0) EnableWindow(window, TRUE);
  if (itemIndex == 1) EnableWindow(window, FALSE);
  return true;
}
