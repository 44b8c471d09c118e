#include "ui/Application.h"

#include "platform/PathName.h"
#include "platform/Win32Platform.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "ui/Forms.h"
#include "ui/Timer.h"
#include "ui/WindowClasses.h"

namespace ui {

const char kFormClass[] = "VantorForm";
const char kPanelClass[] = "VantorPanel";
const char kGroupClass[] = "VantorGroup";
const char kTimerClass[] = "VantorTimer";

LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {
ATOM formClassAtom = 0;
}  // namespace

void RegisterWindowClasses(HINSTANCE instance) {
  WNDCLASSA form{};
  form.style = CS_DBLCLKS;
  form.lpfnWndProc = &Container::WindowProc;
  form.hInstance = instance;
  form.hIcon = LoadIconA(instance, "MAINICON");
  form.hCursor = LoadCursor(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormClass;
  formClassAtom = RegisterClassA(&form);

  WNDCLASSA panel = form;
  panel.style = CS_HREDRAW | CS_VREDRAW;
  panel.hIcon = nullptr;
  panel.lpszClassName = kPanelClass;
  RegisterClassA(&panel);

  WNDCLASSA group = panel;
  group.lpszClassName = kGroupClass;
  RegisterClassA(&group);

  WNDCLASSA timer{};
  timer.lpfnWndProc = &TimerWindowProc;
  timer.hInstance = instance;
  timer.lpszClassName = kTimerClass;
  RegisterClassA(&timer);
}

Application::Application() : Component(nullptr), instance_(GetModuleHandleA(nullptr)) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  RegisterWindowClasses(instance_);
}

Application& Application::Instance() {
  static Application application;
  return application;
}

void Application::Adopt(Form* form) {
  if (!mainForm_) mainForm_ = form;
  Guarded([form] { form->DoCreate(); });
}

void Application::Dispatch(MSG& msg) {
  // Tab, arrows and "&" accelerators inside our forms.
  // Only a window of the form class carries a form: other windows, the tray's
  // and other code's, may keep anything at all in the same place.
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (root && GetClassLongPtrA(root, GCW_ATOM) == formClassAtom && IsDialogMessageA(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void Application::Run() {
  if (!mainForm_) return;
  if (showMainForm_) mainForm_->Show();
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  terminated_ = true;
}

void Application::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void Application::ProcessMessages() {
  // A timer whose handler takes longer than its interval is due again each
  // time the queue is looked at; its second tick ends the call, or a refresh
  // at the fastest interval would keep it from ever returning.
  std::vector<std::pair<HWND, WPARAM>> ticked;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave it for the loop that owns the run.
      terminated_ = true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    bool again = false;
    if (msg.message == WM_TIMER) {
      const std::pair<HWND, WPARAM> timer{msg.hwnd, msg.wParam};
      again = std::find(ticked.begin(), ticked.end(), timer) != ticked.end();
      if (!again) ticked.push_back(timer);
    }
    Dispatch(msg);
    if (again) return;
  }
}

int Application::HookMainWindow(Hook hook) {
  hooks_.emplace_back(++lastHook_, std::move(hook));
  return lastHook_;
}

void Application::UnhookMainWindow(int hook) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [hook](const auto& entry) { return entry.first == hook; }),
               hooks_.end());
}

bool Application::RunHooks(Message& message) {
  // A hook may add or take off another; go by index, with a copy of each.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    Hook hook = hooks_[i].second;
    if (hook(message)) return true;
  }
  return false;
}

void Application::Minimize() {
  if (mainForm_ && mainForm_->Handle() && !IsIconic(mainForm_->Handle())) ShowWindow(mainForm_->Handle(), SW_MINIMIZE);
}

void Application::Restore() {
  if (!mainForm_ || !mainForm_->Handle() || !IsIconic(mainForm_->Handle())) return;
  ShowWindow(mainForm_->Handle(), SW_RESTORE);
  SetForegroundWindow(mainForm_->Handle());
}

std::string Application::Title() const {
  std::string name(FileNameOf(Win32ModulePath().ExecutablePath()));
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

void Application::HandleException(const std::exception& error) {
  std::string text = error.what();
  if (text.empty() || text.back() != '.') text += '.';
  HWND owner = mainForm_ && mainForm_->Handle() && IsWindowVisible(mainForm_->Handle()) ? mainForm_->Handle() : nullptr;
  MessageBoxA(owner, text.c_str(), Title().c_str(), MB_OK | MB_ICONERROR);
}

void Application::HandleUnknownException() {
  struct Unknown : std::exception {
    const char* what() const noexcept override { return "Unknown error"; }
  };
  HandleException(Unknown());
}

}  // namespace ui
