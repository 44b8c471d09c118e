#pragma once
// Waits, for a few seconds at most, until the window's thread no longer
// handles a message sent to it, as a target started with --hung does.
#include <windows.h>

inline bool StopsAnswering(HWND window) {
  if (!window) return false;
  for (int tries = 0; tries < 50; ++tries) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &ignored)) return IsWindow(window) != FALSE;
    Sleep(50);
  }
  return false;
}
