#include "app/Form1.h"

bool TForm1::FindProcessWindow(uint32_t processId) {
  // A lookup that finds nothing must not leave the window of an earlier one.
  TargetWnd = nullptr;
  TargetPid = processId;
  // Its result says nothing more than TargetWnd does.
  EnumWindows(FindProcessWindowProc, reinterpret_cast<LPARAM>(this));
  return TargetWnd != nullptr;
}

namespace {

// The hidden window the system gives every thread with windows for its input
// method. It often comes first, and no command is meant for it.
bool InputMethodWindow(HWND window) {
  char name[8] = {};
  return GetClassNameA(window, name, sizeof(name)) == 3 && lstrcmpiA(name, "IME") == 0;
}

}  // namespace

// The first top-level window of the process wins, visible or not.
BOOL CALLBACK TForm1::FindProcessWindowProc(HWND window, LPARAM context) {
  auto* form = reinterpret_cast<TForm1*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != form->TargetPid || InputMethodWindow(window)) return TRUE;
  form->TargetWnd = window;
  return FALSE;
}
