// bench_minimal.exe: the least a Win32 program does to open one window and
// wait for input. The start-up and memory benchmarks hold Vantor against it,
// and the refresh benchmark runs copies of it as extra processes.
#include <windows.h>

#include "BareWindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  HWND window = bench::CreateBareWindow(instance, "VantorBenchMinimal", "Minimal", 0);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
