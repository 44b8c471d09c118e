// Finding the first top-level window of a process.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/TargetProcess.h"
#include "control/WindowLookup.h"

namespace {

using control::FindProcessWindow;

// The system's hidden input-method window of each thread is passed over:
// no command is meant for it.
TEST(WindowLookupTest, TakesTheFirstWindowInEnumerationOrderVisibleOrNot) {
  for (const char* options : {"", "--hidden", "--two"}) {
    SCOPED_TRACE(std::string("target options: ") + options);
    TargetProcess target("lookup target", options);
    std::vector<HWND> windows = TargetProcess::TopLevelWindows(target.Pid());
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](HWND window) { return TargetProcess::WindowClassName(window) == "IME"; }),
                  windows.end());
    ASSERT_FALSE(windows.empty());
    ASSERT_NE(std::find(windows.begin(), windows.end(), target.Window()), windows.end());

    const std::optional<HWND> found = FindProcessWindow(target.Pid());
    ASSERT_TRUE(found);
    EXPECT_NE(TargetProcess::WindowClassName(*found), "IME");
    EXPECT_EQ(*found, windows.front()) << "found \"" << TargetProcess::WindowTitle(*found) << "\", first is \""
                                       << TargetProcess::WindowTitle(windows.front()) << "\"";
    if (std::string(options) == "--hidden") {
      EXPECT_FALSE(IsWindowVisible(*found));
    }

    // Unchanged enumeration order, same answer.
    EXPECT_EQ(FindProcessWindow(target.Pid()), found);
  }
}

// Sent to the bottom, the window comes after the thread's input-method
// window in the enumeration; the lookup still finds the window itself.
TEST(WindowLookupTest, TheInputMethodWindowIsPassedOver) {
  TargetProcess target("lookup bottom");
  SetWindowPos(target.Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const std::vector<HWND> windows = TargetProcess::TopLevelWindows(target.Pid());
  const bool inputMethodFirst = !windows.empty() && TargetProcess::WindowClassName(windows.front()) == "IME";
  if (!inputMethodFirst) GTEST_SKIP() << "this system lists no input-method window before the target's";
  EXPECT_EQ(FindProcessWindow(target.Pid()), target.Window());
}

TEST(WindowLookupTest, AFailedLookupLeavesNoWindowBehind) {
  TargetProcess windowed("lookup windowed");
  TargetProcess windowless("lookup windowless", "--no-window");
  ASSERT_TRUE(TargetProcess::TopLevelWindows(windowless.Pid()).empty());

  ASSERT_TRUE(FindProcessWindow(windowed.Pid()));
  EXPECT_EQ(FindProcessWindow(windowless.Pid()), std::nullopt);

  // A process that has ended has no window either.
  ASSERT_TRUE(FindProcessWindow(windowed.Pid()));
  const DWORD ended = windowed.Pid();
  TerminateProcess(windowed.Handle(), 0);
  ASSERT_TRUE(windowed.WaitForExit(5000));
  EXPECT_EQ(FindProcessWindow(ended), std::nullopt);
}

}  // namespace
