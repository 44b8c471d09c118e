// Vantor.exe itself, started with each kind of start-up show value.
#include <windows.h>
#include <tlhelp32.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/RunningVantor.h"
#include "common/TemporaryFolder.h"
#include "ui/Forms.h"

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

// The shell and the common dialogs, with the libraries they bring, cost
// start-up time; they are loaded at their first use, which a start is not.
TEST(StartupTest, StartsWithoutTheShellOrTheCommonDialogs) {
  RunningVantor vantor(SW_SHOWNORMAL);
  ASSERT_TRUE(WindowOf(vantor, false));
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, vantor.Pid());
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  std::vector<std::string> loaded;
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  for (BOOL more = Module32First(snapshot, &module); more; more = Module32Next(snapshot, &module))
    loaded.push_back(module.szModule);
  CloseHandle(snapshot);
  ASSERT_GT(loaded.size(), 3u) << "the snapshot should hold the program and the system's libraries";
  for (const std::string& name : loaded) {
    EXPECT_NE(lstrcmpiA(name.c_str(), "shell32.dll"), 0);
    EXPECT_NE(lstrcmpiA(name.c_str(), "comdlg32.dll"), 0);
  }
}

// Copies started one after another, each from a folder of its own: the
// first in the centre, each next one down and right of the one before by a
// caption's height and a frame, as cascading windows are placed, so that
// every one can be seen, and all on the screen.
TEST(StartupTest, FurtherCopiesOpenCascadedFromTheFirst) {
  const TemporaryFolder folder("vantor-cascade");
  std::vector<std::unique_ptr<RunningVantor>> copies;
  std::vector<RECT> frames;
  for (const char* name : {"first", "second", "third"}) {
    SCOPED_TRACE(name);
    copies.push_back(
        std::make_unique<RunningVantor>(RunningVantor::CopyInto(folder.Subfolder(name)), WORD(SW_SHOWNORMAL)));
    HWND window = WindowOf(*copies.back(), false);
    ASSERT_TRUE(window);
    RECT frame;
    GetWindowRect(window, &frame);
    frames.push_back(frame);
  }
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_NEAR((frames[0].left + frames[0].right) / 2, (area.left + area.right) / 2, 1);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      EXPECT_EQ(frames[i].left, frames[i - 1].left + step);
      EXPECT_EQ(frames[i].top, frames[i - 1].top + step);
    }
    EXPECT_EQ(frames[i].right - frames[i].left, 585);
    EXPECT_GE(frames[i].left, area.left);
    EXPECT_GE(frames[i].top, area.top);
    EXPECT_LE(frames[i].right, area.right);
    EXPECT_LE(frames[i].bottom, area.bottom);
  }
}

// A cascade that would take a frame past the work area's right or bottom
// edge starts again at its top left.
TEST(StartupTest, TheCascadeStaysOnTheScreen) {
  const RECT area{10, 20, 1010, 720};  // 1000 x 700
  const SIZE frame{585, 401};
  const struct {
    POINT place, next;
  } cases[] = {
      {{100, 100}, {130, 130}},
      {{395, 289}, {425, 319}},  // the frame ends at both edges exactly
      {{396, 100}, {10, 20}},    // one more would pass the right edge
      {{100, 290}, {10, 20}},    // or the bottom one
  };
  for (const auto& c : cases) {
    const POINT next = ui::CascadedPlace(c.place, frame, area, 30);
    EXPECT_EQ(next.x, c.next.x) << c.place.x << ", " << c.place.y;
    EXPECT_EQ(next.y, c.next.y) << c.place.x << ", " << c.place.y;
  }
}

}  // namespace
