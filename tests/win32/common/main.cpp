// Entry point of every Win32 test program: the list-view and up-down
// classes are registered once before any test creates a control.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);

  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS;
  if (!InitCommonControlsEx(&controls)) {
    std::fprintf(stderr, "InitCommonControlsEx failed (error %lu)\n", GetLastError());
    return 1;
  }
  return RUN_ALL_TESTS();
}
