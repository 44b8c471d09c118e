#pragma once
// While minimised the program shows an icon in the notification area instead
// of a taskbar entry; the icon, or "Show" in its menu, brings it back, and
// "Close" in the menu ends it.
#include "tray/TrayIcon.h"
#include "ui/Application.h"
#include "ui/Forms.h"

// A main window that goes into the notification area: its HookProc sees the
// main window's messages.
class TrayWindow {
 public:
  virtual bool HookProc(ui::Message& message) = 0;

 protected:
  ~TrayWindow() = default;
};

class MinimiseToTray {
 public:
  // `window` is the main window, `tray` its icon.
  MinimiseToTray(ui::Form& window, TTrayIcon& tray);

  // Puts `hooked`'s HookProc among the application's hooks on the main
  // window's messages, until this object goes.
  void Hook(TrayWindow& hooked);
  // Gives the icon the program's own picture, the icon resource "MAINICON".
  void SetProgramIcon();

  // A message of the main window: minimised, it leaves the taskbar for the
  // icon; restored or maximised, it comes back. Never ends the handling.
  bool HookProc(ui::Message& message);
  // Started with /tray: the window is not shown at all, and the icon stands
  // for it as after a minimise.
  void StartInTray();
  // "Show", or a click on the icon.
  void Show();
  // "Close".
  void Close();

 private:
  ui::Form& window_;
  TTrayIcon& tray_;
  ui::MainWindowHook hook_;
};
