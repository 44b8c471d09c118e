// The icon's requests under any sequence of writes and messages: every record
// is whole and well terminated, an add or a modify carries the tip and the
// picture of that moment, and the shell is asked only what the state allows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "logic/tray/TrayFakes.h"
#include "tray/TrayIconLogic.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct CheckingShell : NotifyShell {
  void NotifyIcon(NotifyRequest request, const NotifyRecord& record) override {
    Check(record.cbSize == 88 && record.hWnd == window->handle && record.uID == 0 && record.uFlags == 7 &&
          record.uCallbackMessage == 1025);
    Check(std::memchr(record.szTip, 0, sizeof(record.szTip)) != nullptr);
    Check(request != NotifyRequest::Delete || !tray->Active());
    if (request == NotifyRequest::Delete) return;
    Check(tray->Active());
    Check(record.hIcon == window->icon);
    Check(tray->ToolTip().find('\0') != std::string::npos || std::string(record.szTip) == tray->ToolTip());
  }
  const TrayIconLogic* tray = nullptr;
  const FakeTrayWindow* window = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FakeTrayWindow window;
  CheckingShell shell;
  TrayIconLogic tray(window, shell);
  shell.tray = &tray;
  shell.window = &window;
  size_t at = 0;
  while (at < size) {
    const uint8_t operation = data[at++];
    switch (operation % 6) {
      case 0:
        tray.SetActive(operation & 8);
        break;
      case 1: {
        // Up to 93 bytes, past the 62 that are kept.
        const size_t length = std::min<size_t>((operation >> 3) * 3, size - at);
        const std::string tip(reinterpret_cast<const char*>(data + at), length);
        at += length;
        tray.SetToolTip(tip);
        Check(tray.ToolTip() == tip.substr(0, 62));
        break;
      }
      case 2:
        window.icon = operation;
        tray.UpdateTray();
        break;
      case 3:
        tray.HandleRefresh();
        break;
      case 4:
        tray.HandleTaskbarCreated();
        break;
      default:
        tray.SetShowDesigning(operation & 8);
        Check(!tray.ShowDesigning());
        break;
    }
  }
  return 0;
}
