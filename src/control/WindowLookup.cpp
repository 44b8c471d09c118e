#include "control/WindowLookup.h"

namespace {

// One lookup: the process it searches for, and what it found.
struct Search {
  uint32_t processId;
  std::optional<HWND> found;
};

// The hidden window the system gives every thread with windows for its input
// method. It often comes first, and no command is meant for it.
bool InputMethodWindow(HWND window) {
  char name[8] = {};
  return GetClassNameA(window, name, sizeof(name)) == 3 && lstrcmpiA(name, "IME") == 0;
}

// The first top-level window of the process wins, visible or not.
BOOL CALLBACK FindProcessWindowProc(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || InputMethodWindow(window)) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

std::optional<HWND> control::FindProcessWindow(uint32_t processId) {
  Search search{processId, std::nullopt};
  // Its result says nothing more than the search does.
  EnumWindows(FindProcessWindowProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
