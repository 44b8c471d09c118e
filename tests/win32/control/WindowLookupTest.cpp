// Finding the first top-level window of a process.
#include <gtest/gtest.h>

#include <algorithm>

#include "CommandFixture.h"

namespace {

using WindowLookupTest = CommandTest;

// The system's hidden input-method window of each thread is passed over:
// no command is meant for it.
TEST_F(WindowLookupTest, TakesTheFirstWindowInEnumerationOrderVisibleOrNot) {
  for (const char* options : {"", "--hidden", "--two"}) {
    SCOPED_TRACE(std::string("target options: ") + options);
    TargetProcess target("lookup target", options);
    std::vector<HWND> windows = TargetProcess::TopLevelWindows(target.Pid());
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](HWND window) { return TargetProcess::WindowClassName(window) == "IME"; }),
                  windows.end());
    ASSERT_FALSE(windows.empty());
    ASSERT_NE(std::find(windows.begin(), windows.end(), target.Window()), windows.end());

    EXPECT_TRUE(form.FindProcessWindow(target.Pid()));
    EXPECT_EQ(form.TargetPid, target.Pid());
    EXPECT_NE(TargetProcess::WindowClassName(form.TargetWnd), "IME");
    EXPECT_EQ(form.TargetWnd, windows.front())
        << "found \"" << TargetProcess::WindowTitle(form.TargetWnd) << "\", first is \""
        << TargetProcess::WindowTitle(windows.front()) << "\"";
    if (std::string(options) == "--hidden") {
      EXPECT_FALSE(IsWindowVisible(form.TargetWnd));
    }

    // Unchanged enumeration order, same answer.
    const HWND first = form.TargetWnd;
    EXPECT_TRUE(form.FindProcessWindow(target.Pid()));
    EXPECT_EQ(form.TargetWnd, first);
  }
}

// Sent to the bottom, the window comes after the thread's input-method
// window in the enumeration; the lookup still finds the window itself.
TEST_F(WindowLookupTest, TheInputMethodWindowIsPassedOver) {
  TargetProcess target("lookup bottom");
  SetWindowPos(target.Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const std::vector<HWND> windows = TargetProcess::TopLevelWindows(target.Pid());
  const bool inputMethodFirst = !windows.empty() && TargetProcess::WindowClassName(windows.front()) == "IME";
  if (!inputMethodFirst) GTEST_SKIP() << "this system lists no input-method window before the target's";
  ASSERT_TRUE(form.FindProcessWindow(target.Pid()));
  EXPECT_EQ(form.TargetWnd, target.Window());
}

TEST_F(WindowLookupTest, AFailedLookupLeavesNoWindowBehind) {
  TargetProcess windowed("lookup windowed");
  TargetProcess windowless("lookup windowless", "--no-window");
  ASSERT_TRUE(TargetProcess::TopLevelWindows(windowless.Pid()).empty());

  ASSERT_TRUE(form.FindProcessWindow(windowed.Pid()));
  EXPECT_FALSE(form.FindProcessWindow(windowless.Pid()));
  EXPECT_EQ(form.TargetWnd, nullptr);
  EXPECT_EQ(form.TargetPid, windowless.Pid());

  // A process that has ended has no window either.
  ASSERT_TRUE(form.FindProcessWindow(windowed.Pid()));
  const DWORD ended = windowed.Pid();
  TerminateProcess(windowed.Handle(), 0);
  ASSERT_TRUE(windowed.WaitForExit(5000));
  EXPECT_FALSE(form.FindProcessWindow(ended));
  EXPECT_EQ(form.TargetWnd, nullptr);
}

}  // namespace
