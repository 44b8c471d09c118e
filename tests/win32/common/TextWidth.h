#pragma once
// How wide a text is drawn, measured as the system draws it, so that a test
// can tell whether a control shows the whole of it.
#include <windows.h>

#include <string>

// The width of a text on one line in the window's font, "&" taken out.
inline int TextWidth(HWND window, const std::string& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return bounds.right;
}

// Where a check box or radio button starts its text: after its mark, 13
// pixels at 96 DPI and growing with it, and half a digit's width.
inline int MarkWidth(HWND window) {
  HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(window, dc);
  return 12 * dpi / 96 + 1 + TextWidth(window, "0") / 2;
}
