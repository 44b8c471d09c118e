// The rig itself: VantorTarget starts as asked, TargetProcess finds the
// right window, and closing the window ends the target cleanly.
#include "common/TargetProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kTargetClass[] = "VantorTarget";

// Windows of our own class only: the platform may add top-level windows of
// its own (an IME window, for one) to any thread that creates a window.
std::vector<HWND> TargetClassWindows(DWORD pid) {
  std::vector<HWND> ours;
  for (HWND window : TargetProcess::TopLevelWindows(pid)) {
    if (TargetProcess::WindowClassName(window) == kTargetClass) ours.push_back(window);
  }
  return ours;
}

struct RigCase {
  const char* options;
  size_t windows;      // top-level windows of the target's class
  bool titledVisible;  // meaningless when there is no window
};

class RigOptions : public testing::TestWithParam<RigCase> {};

TEST_P(RigOptions, TargetHasTheWindowsItsOptionsAskFor) {
  const RigCase& rig = GetParam();
  const std::string title = *rig.options ? std::string("Rig target ") + rig.options : std::string("Rig target");
  TargetProcess target(title, rig.options);

  EXPECT_EQ(target.ExitCode(), static_cast<DWORD>(STILL_ACTIVE));
  const std::vector<HWND> windows = TargetClassWindows(target.Pid());
  EXPECT_EQ(windows.size(), rig.windows);

  if (rig.windows == 0) {
    EXPECT_EQ(target.Window(), nullptr);
    EXPECT_TRUE(TargetProcess::TopLevelWindows(target.Pid()).empty());
    return;
  }
  const HWND window = target.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TargetProcess::WindowTitle(window), title);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  EXPECT_EQ(owner, target.Pid());
  EXPECT_EQ(IsWindowVisible(window) != FALSE, rig.titledVisible);
  for (HWND other : windows) {
    if (other != window) {
      EXPECT_FALSE(IsWindowVisible(other)) << "the auxiliary window must stay hidden";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Options, RigOptions,
                         testing::Values(RigCase{"", 1, true}, RigCase{"--hidden", 1, false}, RigCase{"--two", 2, true},
                                         RigCase{"--no-window", 0, false}));

TEST(Rig, ClosingTheWindowEndsTheTargetWithCodeZero) {
  TargetProcess target("Rig target to close");
  ASSERT_NE(target.Window(), nullptr);
  ASSERT_TRUE(PostMessageA(target.Window(), WM_CLOSE, 0, 0));
  ASSERT_TRUE(target.WaitForExit(10000));
  EXPECT_EQ(target.ExitCode(), 0u);
  EXPECT_EQ(TargetProcess::FindTitledWindow(target.Pid(), "Rig target to close"), nullptr);
}

TEST(Rig, TwoTargetsWithTheSameTitleAreToldApartByProcess) {
  TargetProcess first("Rig twin");
  TargetProcess second("Rig twin");
  EXPECT_NE(first.Pid(), second.Pid());
  EXPECT_NE(first.Window(), second.Window());
  DWORD owner = 0;
  GetWindowThreadProcessId(second.Window(), &owner);
  EXPECT_EQ(owner, second.Pid());
}

}  // namespace
