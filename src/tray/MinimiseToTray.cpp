// While minimised the program shows an icon in the notification area instead
// of a taskbar entry. There is no separate application window here: the main
// window owns the taskbar entry, so the hook watches the main window.
#include "tray/MinimiseToTray.h"

#include "app/Form1.h"
#include "ui/Application.h"

void HookMainWindowForTray() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // Reaches the form through the application, so that a main window that is
  // gone is never called.
  ui::Application::Instance().HookMainWindow([](ui::Message& message) {
    auto* form = dynamic_cast<TForm1*>(ui::Application::Instance().MainForm());
    return form && form->HookProc(message);
  });
}

bool TForm1::HookProc(ui::Message& message) {
  if (message.msg != WM_SIZE) return false;
  switch (message.wParam) {
    case SIZE_MINIMIZED:
      Tray->SetActive(true);
      ShowWindow(Handle(), SW_HIDE);  // the taskbar entry goes
      break;
    case SIZE_RESTORED:
    case SIZE_MAXIMIZED:  // a window maximised before it was minimised comes back maximised
      Tray->SetActive(false);
      ShowWindow(Handle(), SW_SHOW);
      break;
    default:
      break;
  }
  return false;
}

void TForm1::menuShowClick(ui::Object*) { ui::Application::Instance().Restore(); }

void TForm1::N1Click(ui::Object*) { Close(); }
