// Finding the first top-level window of a process.
#include <gtest/gtest.h>

#include <algorithm>

#include "CommandFixture.h"

namespace {

using WindowLookupTest = CommandTest;

TEST_F(WindowLookupTest, TakesTheFirstWindowInEnumerationOrderVisibleOrNot) {
  for (const char* options : {"", "--hidden", "--two"}) {
    SCOPED_TRACE(std::string("target options: ") + options);
    TargetProcess target("lookup target", options);
    const std::vector<HWND> windows = TargetProcess::TopLevelWindows(target.Pid());
    ASSERT_FALSE(windows.empty());
    ASSERT_NE(std::find(windows.begin(), windows.end(), target.Window()), windows.end());

    EXPECT_TRUE(form.FindProcessWindow(target.Pid()));
    EXPECT_EQ(form.TargetPid, target.Pid());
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
