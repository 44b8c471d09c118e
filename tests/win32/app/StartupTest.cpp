// Vantor.exe itself, started with each kind of start-up show value.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/TargetProcess.h"

namespace {

std::string VantorPath() {
  std::string path = TargetProcess::ExecutablePath();
  return path.substr(0, path.find_last_of('\\') + 1) + "Vantor.exe";
}

// Starts Vantor with a show value in its start-up information and ends it afterwards.
class RunningVantor {
 public:
  explicit RunningVantor(WORD showValue) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showValue;
    std::string command = "\"" + VantorPath() + "\"";
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
      throw std::runtime_error("cannot start " + VantorPath());
    WaitForInputIdle(info_.hProcess, 10000);
  }
  ~RunningVantor() {
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 5000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  // The main window once it is shown (and, when asked, once it is minimised).
  HWND Window(bool minimised) const {
    for (int i = 0; i < 200; ++i) {
      HWND window = TargetProcess::FindTitledWindow(info_.dwProcessId, "Vantor");
      if (window && (minimised ? IsIconic(window) : IsWindowVisible(window))) return window;
      Sleep(50);
    }
    return TargetProcess::FindTitledWindow(info_.dwProcessId, "Vantor");
  }

 private:
  PROCESS_INFORMATION info_{};
};

TEST(StartupTest, MaximisedStartOpensMaximised) {
  RunningVantor vantor(SW_SHOWMAXIMIZED);
  HWND window = vantor.Window(false);
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsZoomed(window));
}

TEST(StartupTest, MinimisedStartsMinimiseAtActivation) {
  for (WORD show : {WORD(SW_SHOWMINIMIZED), WORD(SW_MINIMIZE), WORD(SW_SHOWMINNOACTIVE)}) {
    SCOPED_TRACE(show);
    RunningVantor vantor(show);
    HWND window = vantor.Window(true);
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsIconic(window));
  }
}

TEST(StartupTest, OtherValuesOpenAtDesignSizeInTheCentre) {
  for (WORD show : {WORD(SW_HIDE), WORD(SW_SHOWNORMAL)}) {
    SCOPED_TRACE(show);
    RunningVantor vantor(show);
    HWND window = vantor.Window(false);
    ASSERT_TRUE(window);
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_FALSE(IsIconic(window));
    RECT bounds, area;
    GetWindowRect(window, &bounds);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(bounds.right - bounds.left, 585);
    EXPECT_EQ(bounds.bottom - bounds.top, 401);
    EXPECT_NEAR((bounds.left + bounds.right) / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, (area.top + area.bottom) / 2, 1);
  }
}

}  // namespace
