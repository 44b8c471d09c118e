// There is no separate application window here: the main window owns the
// taskbar entry, so the hook watches the main window.
#include "tray/MinimiseToTray.h"

MinimiseToTray::MinimiseToTray(ui::Form& window, TTrayIcon& tray) : window_(window), tray_(tray) {}

void MinimiseToTray::Hook(TrayWindow& hooked) {
  // The hooks see the application's main window; only while that is the
  // window handed here are its messages this icon's.
  hook_ = ui::MainWindowHook([this, &hooked](ui::Message& message) {
    return ui::Application::Instance().MainForm() == &window_ && hooked.HookProc(message);
  });
}

void MinimiseToTray::SetProgramIcon() {
  // At the size the window's scale needs; the tray keeps a copy of its own.
  tray_.SetIconFromResource(ui::Application::Instance().ModuleInstance(), "MAINICON", window_.Dpi());
}

bool MinimiseToTray::HookProc(ui::Message& message) {
  if (message.msg != WM_SIZE) return false;
  switch (message.wParam) {
    case SIZE_MINIMIZED:
      tray_.SetActive(true);
      ShowWindow(window_.Handle(), SW_HIDE);  // the taskbar entry goes
      break;
    case SIZE_RESTORED:
    case SIZE_MAXIMIZED:  // a window maximised before it was minimised comes back maximised
      tray_.SetActive(false);
      ShowWindow(window_.Handle(), SW_SHOW);
      break;
    default:
      break;
  }
  return false;
}

void MinimiseToTray::StartInTray() {
  ui::Application::Instance().SetShowMainForm(false);
  tray_.SetActive(true);
}

void MinimiseToTray::Show() {
  // Never shown yet, as after a start in the tray: shown now, as a restore would.
  const HWND window = window_.Handle();
  if (!IsWindowVisible(window) && !IsIconic(window)) {
    tray_.SetActive(false);
    window_.Show();
    SetForegroundWindow(window);
    return;
  }
  ui::Application::Instance().Restore();
}

void MinimiseToTray::Close() { window_.Close(); }
