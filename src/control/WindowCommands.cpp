// Commands on the first top-level window of the selected process. The
// results of the window operations are not examined: a window that refuses
// one (another thread's window cannot be destroyed) simply stays as it was.
//
// Each command keeps the window its own lookup returned: while its message
// box or input box is open, a timer may run a lookup of its own.
//
// The window usually belongs to another program, which may have stopped
// handling messages. Nothing here waits for it without a bound: a command
// first checks that the window answers, then uses the asynchronous forms of
// the operations, or a timed send where a text must pass.
//
// What a command has to tell the user goes to the notice sink the main
// window gave, which the dispatcher points elsewhere while it runs a command.
#include <cwchar>
#include <optional>
#include <string>
#include <utility>

#include "control/CommandTags.h"
#include "control/Commands.h"
#include "control/WindowLookup.h"
#include "ui/Forms.h"

namespace {

const char kNoWindow[] = "Coulnd't find handle";
const char kNotResponding[] = "The window is not responding.";
const UINT kAnswerTimeoutMs = 1000;

int TagOf(ui::Object* sender) {
  auto* component = dynamic_cast<ui::Component*>(sender);
  return component ? component->Tag() : 0;
}

// False when the window's thread has not handled a message within the
// bound, or is known to be hung. A window that has gone meanwhile counts as
// answering: the operation then fails on it silently, as on any refusal.
bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &ignored)) return true;
  return !IsWindow(window);
}

// Messages sent to one thread are handled in order, so once this returns the
// asynchronous requests before it have been carried out, as the synchronous
// forms would have; a window that stopped answering meanwhile is left to it.
void WaitUntilCarriedOut(HWND window) { static_cast<void>(Answers(window)); }

void SetPlace(HWND window, HWND insertAfter, int width, int height, UINT flags) {
  SetWindowPos(window, insertAfter, 0, 0, width, height, flags | SWP_ASYNCWINDOWPOS);
}

}  // namespace

control::Commands::Commands(ProcessSelection& selection, TimedKillSchedule& schedule, const CommandControls& controls,
                            Notice notify)
    : selection_(selection), schedule_(schedule), controls_(controls), notify_(std::move(notify)) {}

void control::Commands::RefreshIfAutoUpdate() {
  if (controls_.autoUpdate.Checked()) selection_.RefreshProcessList();
}

std::optional<HWND> control::Commands::AnsweringWindow(uint32_t processId) const {
  const std::optional<HWND> window = FindProcessWindow(processId);
  if (!window) {
    notify_(kNoWindow);
    return std::nullopt;
  }
  if (!Answers(*window)) {
    notify_(kNotResponding);
    return std::nullopt;
  }
  return window;
}

// False when the window stopped answering while the input box was open.
bool control::Commands::AskForTitle(HWND window) const {
  // Zero-filled, so a title that cannot be read comes back empty; the
  // limit of 255 keeps at most 254 characters, in wide ones so that a
  // letter of several bytes counts as one. The title of another program's
  // window is read from the system, without a message to it.
  std::wstring title(255, L'\0');
  GetWindowTextW(window, &title[0], 255);
  title.resize(std::wcslen(title.c_str()));
  const std::string answer = ui::InputBox("Set to:", "", ui::NarrowText(title));
  DWORD_PTR ignored = 0;
  if (SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer.c_str()), SMTO_ABORTIFHUNG,
                          kAnswerTimeoutMs, &ignored) ||
      !IsWindow(window))
    return true;
  notify_(kNotResponding);
  return false;
}

void control::Commands::HideOrShow(ui::Object* sender, const std::optional<SelectedProcess>& selected) {
  if (!selected) return;
  // The scheduler calls this too, and sends the notices nowhere meanwhile.
  const std::optional<HWND> window = AnsweringWindow(selected->processId);
  if (!window) return;
  auto* button = dynamic_cast<ui::Control*>(sender);
  const bool hide = button && button->Caption() == "&Hide";
  // Shown without activation, in whatever size and state it has.
  ShowWindowAsync(*window, hide ? SW_HIDE : SW_SHOWNA);
  WaitUntilCarriedOut(*window);
  RefreshIfAutoUpdate();
}

void control::Commands::WindowCommand(ui::Object* sender, const std::optional<SelectedProcess>& selected) {
  if (!selected) return;
  const std::optional<HWND> found = AnsweringWindow(selected->processId);
  if (!found) return;
  const HWND window = *found;
  switch (TagOf(sender)) {
    case kTopTag:
      SetPlace(window, HWND_TOPMOST, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      break;
    case kCaptionTag:
      if (!AskForTitle(window)) return;
      break;
    case kMinimizeTag:
      // What CloseWindow does (it minimises; it does not close), without waiting.
      ShowWindowAsync(window, SW_MINIMIZE);
      break;
    case kBottomTag:
      // Out of the top-most group first, or HWND_BOTTOM would leave it above every normal window.
      SetPlace(window, HWND_NOTOPMOST, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SetPlace(window, HWND_BOTTOM, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case kDestroyTag:
      // Fails at once on another thread's window, without a message to it.
      DestroyWindow(window);
      break;
    case kInitTag:
      SetPlace(window, HWND_NOTOPMOST, 200, 200, SWP_NOCOPYBITS | SWP_SHOWWINDOW);
      break;
    default:
      break;
  }
  WaitUntilCarriedOut(window);
  RefreshIfAutoUpdate();
}

bool control::Commands::AllowInput(uint32_t processId, int itemIndex) {
  // EnableWindow has no asynchronous form: it waits for the window's answer.
  const std::optional<HWND> window = AnsweringWindow(processId);
  if (!window) return false;
  if (itemIndex == 0) EnableWindow(*window, TRUE);
  if (itemIndex == 1) EnableWindow(*window, FALSE);
  return true;
}
