#pragma once
// Answers a popup menu that the code under test opens: a background thread
// waits for a shown menu window of the process, reads its items (when the
// menu is our own process's) and presses the keys it was given. Every wait
// is bounded.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MenuAnswerer {
 public:
  // keys: virtual keys pressed in the open menu, e.g. {VK_DOWN, VK_RETURN}.
  MenuAnswerer(std::vector<WPARAM> keys, DWORD pid = GetCurrentProcessId(), std::vector<POINT> moveCursorTo = {})
      : keys_(std::move(keys)), pid_(pid), cursorMoves_(std::move(moveCursorTo)) {
    watcher_ = std::thread([this] { Watch(); });
  }
  ~MenuAnswerer() {
    stop_ = true;
    watcher_.join();
  }
  MenuAnswerer(const MenuAnswerer&) = delete;
  MenuAnswerer& operator=(const MenuAnswerer&) = delete;

  // The menu was found open and read; its keys are being or have been pressed.
  bool Answered() const { return answered_; }
  // The captions as shown ("-" for a separator) and the position of the default item, -1 for none.
  std::vector<std::string> Items() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_;
  }
  int DefaultItem() const { return defaultItem_; }

 private:
  struct Search {
    DWORD pid;
    HWND found;
  };
  static BOOL CALLBACK FindMenu(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    char name[16] = {};
    GetClassNameA(window, name, sizeof(name));
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->pid && std::string(name) == "#32768" && IsWindowVisible(window)) {
      search->found = window;
      return FALSE;
    }
    return TRUE;
  }

  void Watch() {
    const DWORD start = GetTickCount();
    HWND menuWindow = nullptr;
    while (!stop_ && !menuWindow && GetTickCount() - start < 10000) {
      Search search{pid_, nullptr};
      EnumWindows(&FindMenu, reinterpret_cast<LPARAM>(&search));
      menuWindow = search.found;
      if (!menuWindow) Sleep(20);
    }
    if (!menuWindow) return;
    if (pid_ == GetCurrentProcessId()) ReadItems(menuWindow);
    for (POINT point : cursorMoves_) SetCursorPos(point.x, point.y);
    // Set before the last key closes the menu and the code under test goes on.
    answered_ = true;
    for (WPARAM key : keys_) {
      PostMessageA(menuWindow, WM_KEYDOWN, key, 1);
      PostMessageA(menuWindow, WM_KEYUP, key, 0xC0000001);
      Sleep(50);
    }
  }

  void ReadItems(HWND menuWindow) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(menuWindow, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 2000, &result)) return;
    HMENU menu = reinterpret_cast<HMENU>(result);
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char caption[64] = {};
      if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
        items.push_back("-");
      else if (GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof(caption), MF_BYPOSITION) >= 0)
        items.push_back(caption);
    }
    defaultItem_ = static_cast<int>(GetMenuDefaultItem(menu, TRUE, 0));
    std::lock_guard<std::mutex> lock(mutex_);
    items_ = items;
  }

  const std::vector<WPARAM> keys_;
  const DWORD pid_;
  const std::vector<POINT> cursorMoves_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answered_{false};
  std::atomic<int> defaultItem_{-1};
  mutable std::mutex mutex_;
  std::vector<std::string> items_;
  std::thread watcher_;
};
