// Vantor.exe itself, started with each kind of start-up show value.
#include <gtest/gtest.h>

#include "common/RunningVantor.h"

namespace {

// The main window once it is shown (and, when asked, once it is minimised).
HWND WindowOf(const RunningVantor& vantor, bool minimised) {
  // A minimised window still counts as visible, so the minimised case waits for IsIconic instead;
  // visibility alone could be met too early.
  HWND window =
      vantor.MainWindowOnce([minimised](HWND w) { return minimised ? IsIconic(w) : IsWindowVisible(w); }, 10000);
  // After a timeout the main window is returned in whatever state it has, so the caller's state
  // check reports the failure; null means there is none.
  return window ? window : vantor.MainWindow();
}

TEST(StartupTest, MaximisedStartOpensMaximised) {
  RunningVantor vantor(SW_SHOWMAXIMIZED);
  HWND window = WindowOf(vantor, false);
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsZoomed(window));
}

TEST(StartupTest, MinimisedStartsMinimiseAtActivation) {
  for (WORD show : {WORD(SW_SHOWMINIMIZED), WORD(SW_MINIMIZE), WORD(SW_SHOWMINNOACTIVE)}) {
    SCOPED_TRACE(show);
    RunningVantor vantor(show);
    HWND window = WindowOf(vantor, true);
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsIconic(window));
  }
}

TEST(StartupTest, OtherValuesOpenAtDesignSizeInTheCentre) {
  for (WORD show : {WORD(SW_HIDE), WORD(SW_SHOWNORMAL)}) {
    SCOPED_TRACE(show);
    RunningVantor vantor(show);
    HWND window = WindowOf(vantor, false);
    ASSERT_TRUE(window);
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_FALSE(IsIconic(window));
    RECT bounds, area;
    GetWindowRect(window, &bounds);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(bounds.right - bounds.left, 585);
    EXPECT_EQ(bounds.bottom - bounds.top, 401);
    // Halving whole numbers can cost a pixel, hence the tolerance: in a work area 0 to 1920 wide,
    // a window from 667 to 1252 has centre 959 against 960.
    EXPECT_NEAR((bounds.left + bounds.right) / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, (area.top + area.bottom) / 2, 1);
  }
}

}  // namespace
