/*
 * Repeats activation, message handling and a focus read until the window holds the foreground
 * throughout.
 */
#include "common/Foreground.h"

namespace {

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

HWND FocusWhileInFront(HWND window, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    SetForegroundWindow(window);
    // GetFocus sees only the calling thread's focus, so that thread's queued messages are handled
    // first.
    PumpMessages();
    if (GetForegroundWindow() == window) {
      HWND focus = GetFocus();
      if (GetForegroundWindow() == window) return focus;
    }
    Sleep(20);
  } while (GetTickCount() - start < milliseconds);
  return GetFocus();
}
