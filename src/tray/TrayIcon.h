#pragma once
// TTrayIcon: one icon in the notification area, its picture and tip kept
// current, and the shell's mouse reports turned into events and a menu.
#include <windows.h>

#include <string>

#include "tray/TrayIconLogic.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Icon.h"
#include "ui/Menus.h"

class TTrayIcon : public ui::Component, private TrayIconWindow {
 public:
  explicit TTrayIcon(ui::Component* owner);
  // An icon still shown is removed.
  ~TTrayIcon() override;

  bool Active() const { return logic_.Active(); }
  void SetActive(bool active) { logic_.SetActive(active); }
  bool ShowDesigning() const { return logic_.ShowDesigning(); }
  void SetShowDesigning(bool show) { logic_.SetShowDesigning(show); }
  // The component's own picture; a change made through it reaches the shell
  // only with the next request.
  ui::Icon* Icon() { return &icon_; }
  // Copies the picture (nullptr empties it); the caller keeps its object.
  void SetIcon(const ui::Icon* icon);
  // The icon resource `name` at the small icon's size for a screen of `dpi`.
  void SetIconFromResource(HINSTANCE module, const char* name, int dpi);
  const std::string& ToolTip() const { return logic_.ToolTip(); }
  void SetToolTip(const std::string& toolTip) { logic_.SetToolTip(toolTip); }

  ui::NotifyEvent OnClick;
  ui::NotifyEvent OnDblClick;
  ui::MouseEvent OnRightClick;
  // Not owned: the menu must outlive its use here, or be unset first.
  ui::PopupMenu* PopupMenu = nullptr;

  HWND MessageWindow() const { return messageWindow_; }
  const NotifyRecord& Record() const { return logic_.Record(); }
  // Where the requests go: the shell, unless a test puts a recorder in its place.
  void SetShell(NotifyShell& shell) { logic_.SetShell(shell); }

  void AddToTray() { logic_.AddToTray(); }
  void UpdateTray() { logic_.UpdateTray(); }
  void RemoveFromTray() { logic_.RemoveFromTray(); }

  // Every message of MessageWindow.
  void HandleTrayMessage(ui::Message& message);
  void HandleRightClick();

 private:
  uint32_t WindowHandle() const override;
  uint32_t IconHandle() const override;
  void PostRefresh() override;

  HWND messageWindow_ = nullptr;
  ui::Icon icon_;
  TrayIconLogic logic_;
};
