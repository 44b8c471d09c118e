// Entry point of every Win32 test program: the list-view and up-down
// classes are registered once before any test creates a control.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// As Vantor.exe's manifest asks: the forms made here, and the windows of
// Vantor.exe measured from here, in the screen's own pixels at any DPI.
void DeclarePerMonitorDpiAwareness() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  auto setContext = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext")));
  const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  const auto perMonitor = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3));
  if (setContext && (setContext(perMonitorV2) || setContext(perMonitor))) return;
  SetProcessDPIAware();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  DeclarePerMonitorDpiAwareness();

  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS;
  if (!InitCommonControlsEx(&controls)) {
    std::fprintf(stderr, "InitCommonControlsEx failed (error %lu)\n", GetLastError());
    return 1;
  }
  return RUN_ALL_TESTS();
}
