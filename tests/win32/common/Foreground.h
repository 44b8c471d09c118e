#pragma once
// The foreground and the keyboard focus belong to the whole display, and a
// test program beside ours may take them at any moment by showing a window.
#include <windows.h>

// Brings `window` to the front and returns the keyboard focus read while it
// was the foreground window both before and after the read. Tries again,
// for up to `milliseconds`, when another program takes the front in between;
// then returns whatever GetFocus says, so that the caller's check fails.
HWND FocusWhileInFront(HWND window, DWORD milliseconds = 5000);
