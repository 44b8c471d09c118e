#pragma once
// Where a window stands, as the tests compare places.
#include <windows.h>

// A window's place in its parent's client area.
inline RECT PlaceInParent(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return place;
}
