#pragma once
// Keys and clicks as the user makes them: into the queue, to the window with
// the focus or under the pointer, then the form's own loop takes them.
#include <windows.h>

#include "ui/Application.h"

inline void PumpMessages() { ui::Application::Instance().ProcessMessages(); }

inline void Key(WPARAM key, bool shift = false) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(state);
  PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
  PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
  PumpMessages();
  state[VK_SHIFT] = 0;
  SetKeyboardState(state);
}

inline void Alt(char letter) {
  PostMessageA(GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(letter), 1 | (1 << 29));
  PumpMessages();
}

inline void MouseClick(HWND window, int x = 5, int y = 5) {
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  PumpMessages();
}
