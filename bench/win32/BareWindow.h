#pragma once
// The top-level window of the bare programs the benchmarks hold Vantor
// against: it ends the program by itself after five minutes, so that a
// leaked copy cannot linger.
#include <windows.h>

namespace bench {

inline LRESULT CALLBACK BareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// A 585 x 401 window of the size of Vantor's, not yet shown; null on failure.
// `icon` is its class's, `style` is added to the overlapped window's.
inline HWND CreateBareWindow(HINSTANCE instance, const char* className, const char* title, DWORD exStyle,
                             HICON icon = nullptr, DWORD style = 0) {
  WNDCLASSA windowClass{};
  windowClass.hIcon = icon;
  windowClass.lpfnWndProc = BareWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  if (!RegisterClassA(&windowClass)) return nullptr;
  HWND window = CreateWindowExA(exStyle, className, title, WS_OVERLAPPEDWINDOW | style, CW_USEDEFAULT, CW_USEDEFAULT,
                                585, 401, nullptr, nullptr, instance, nullptr);
  if (window) SetTimer(window, 1, 5 * 60 * 1000, nullptr);
  return window;
}

}  // namespace bench
