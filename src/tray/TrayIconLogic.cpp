/*
 * Keeps one notification record and turns changes of state into add, modify and delete requests to
 * the shell. Setters store the new value before they send anything. An add or a modify refills the
 * whole record from the window, the picture and the tip, so a changed picture travels with the
 * next such request.
 */
#include "tray/TrayIconLogic.h"

#include <algorithm>
#include <cstring>

namespace {

const uint32_t kLeftButtonUp = 514;
const uint32_t kLeftButtonDoubleClick = 515;
const uint32_t kRightButtonUp = 517;

}  // namespace

void FillNotifyRecord(NotifyRecord& record, uint32_t window, uint32_t icon, const std::string& toolTip) {
  record.cbSize = sizeof(NotifyRecord);
  record.hWnd = window;
  record.uID = 0;
  record.uFlags = kNotifyFlags;
  record.uCallbackMessage = TrayCallbackMessage;
  record.hIcon = icon;
  std::memset(record.szTip, 0, sizeof(record.szTip));
  // At most 63 bytes are copied, so the last byte stays zero and ends the text: a 70-byte tip
  // would keep its first 63.
  std::memcpy(record.szTip, toolTip.data(), std::min(toolTip.size(), sizeof(record.szTip) - 1));
}

TrayReport ReportOf(uint32_t mouseMessage) {
  switch (mouseMessage) {
    case kLeftButtonUp:
      return TrayReport::Click;
    case kLeftButtonDoubleClick:
      return TrayReport::DoubleClick;
    case kRightButtonUp:
      return TrayReport::RightClick;
    default:
      return TrayReport::None;
  }
}

TrayIconLogic::TrayIconLogic(TrayIconWindow& window, NotifyShell& shell, bool designing)
    : window_(window), shell_(&shell), designing_(designing) {}

void TrayIconLogic::Fill() { FillNotifyRecord(record_, window_.WindowHandle(), window_.IconHandle(), toolTip_); }

void TrayIconLogic::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  // In a designer Active is only stored; whether the icon is added there depends on ShowDesigning.
  if (designing_) return;
  if (active_)
    AddToTray();
  else
    RemoveFromTray();
}

void TrayIconLogic::SetShowDesigning(bool show) {
  if (!designing_ || show == showDesigning_) return;
  showDesigning_ = show;
  if (showDesigning_)
    AddToTray();
  else
    RemoveFromTray();
}

void TrayIconLogic::SetToolTip(const std::string& toolTip) {
  toolTip_ = toolTip.substr(0, kToolTipLength);
  UpdateTray();
}

void TrayIconLogic::AddToTray() {
  Fill();
  shell_->NotifyIcon(NotifyRequest::Add, record_);
  // Decided on the tip alone: a form that stores Active before its tip gets
  // the whole record sent once loading is over.
  if (toolTip_.empty()) window_.PostRefresh();
}

void TrayIconLogic::UpdateTray() {
  Fill();
  // The record is refilled even while inactive, so Record() shows the new tip although no request
  // goes out.
  if (active_) shell_->NotifyIcon(NotifyRequest::Modify, record_);
}

// Sent as last filled: the window and identifier never change.
void TrayIconLogic::RemoveFromTray() { shell_->NotifyIcon(NotifyRequest::Delete, record_); }

void TrayIconLogic::HandleTaskbarCreated() {
  if (Shown()) AddToTray();
}
