#include "ui/LiveWindows.h"

#include <algorithm>
#include <vector>

namespace ui {
namespace {

std::vector<HWND>& Windows() {
  static std::vector<HWND> windows;
  return windows;
}

// Drops the windows that are gone, so that the list stays as long as the
// number of live windows however many come and go.
size_t DropDestroyed() {
  auto& windows = Windows();
  windows.erase(std::remove_if(windows.begin(), windows.end(), [](HWND window) { return !IsWindow(window); }),
                windows.end());
  return windows.size();
}

size_t pruneAt = 64;

}  // namespace

void CountWindow(HWND window) {
  if (!window) return;
  auto& windows = Windows();
  windows.push_back(window);
  if (windows.size() >= pruneAt) pruneAt = std::max<size_t>(64, 2 * DropDestroyed());
}

int LiveWindowCount() { return static_cast<int>(DropDestroyed()); }

}  // namespace ui
