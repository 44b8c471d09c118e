#include "monitor/Divider.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The main window at its design sizes: the divider sits directly on the module
// list, whose bottom keeps the frame distance to the window's outer bottom.
struct Layout {
  int outerHeight = 401;
  int dividerHeight = 22;
  int moduleListTop = 244;
  int moduleListHeight = 129;
  int frameDistance = FrameDistance(401, 244, 129);

  int DividerTop() const { return moduleListTop - dividerHeight; }

  // Press at pressY inside the divider, move to each y in turn, release;
  // returns the ghost bar's top while it was shown last.
  int Drag(int pressY, std::initializer_list<int> moves) {
    int pressOffset = pressY;
    int ghostTop = GhostTopOnPress(DividerTop(), pressY);
    for (int y : moves) ghostTop = GhostTopOnMove(DividerTop(), y, pressOffset);
    int shownTop = ghostTop;
    ghostTop = GhostTopOnRelease(ghostTop);
    moduleListHeight = ModuleListHeightOnRelease(outerHeight, ghostTop, dividerHeight, frameDistance);
    // The alignment keeps the list's bottom and puts the divider on top of it.
    moduleListTop = outerHeight - frameDistance - moduleListHeight;
    return shownTop;
  }
};

TEST(Divider, FrameDistanceOfTheDesignSizes) { EXPECT_EQ(Layout().frameDistance, 28); }

TEST(Divider, ReleaseWithoutMovingRaisesItByThePressOffset) {
  Layout layout;
  int shownTop = layout.Drag(5, {});
  EXPECT_EQ(shownTop, 222 - 5);
  EXPECT_EQ(layout.DividerTop(), 222 - 5);
  EXPECT_EQ(layout.moduleListHeight, 129 + 5);
}

TEST(Divider, DragUpMovesItByThePointerWhereverThePressWas) {
  for (int pressY : {0, 5, 11, 21}) {
    Layout layout;
    layout.Drag(pressY, {pressY - 10, pressY - 40});
    EXPECT_EQ(layout.DividerTop(), 222 - 40) << "press at " << pressY;
    EXPECT_EQ(layout.moduleListHeight, 129 + 40) << "press at " << pressY;
  }
}

TEST(Divider, ReleaseAboveTheListPanelPutsItAtTwo) {
  Layout layout;
  layout.Drag(5, {-300});
  EXPECT_EQ(layout.DividerTop(), 2);
  EXPECT_EQ(layout.moduleListHeight, 401 - 2 - 22 - 28);
}

TEST(Divider, GhostTopOnRelease) {
  const struct { int ghostTop, released; } cases[] = {{-1, 2}, {-500, 2}, {0, 0}, {1, 1}, {217, 217}};
  for (const auto& c : cases) EXPECT_EQ(GhostTopOnRelease(c.ghostTop), c.released) << c.ghostTop;
}

TEST(Divider, ModuleListHeightNeverBelowZero) {
  const struct { int ghostTop, height; } cases[] = {{350, 1}, {351, 0}, {352, 0}, {2000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ModuleListHeightOnRelease(401, c.ghostTop, 22, 28), c.height) << "ghost at " << c.ghostTop;
  }
}

TEST(Divider, ReleaseFarBelowLeavesAnEmptyModuleList) {
  Layout layout;
  layout.Drag(5, {900});
  EXPECT_EQ(layout.moduleListHeight, 0);
  EXPECT_EQ(layout.moduleListTop, 401 - 28);
}

}  // namespace
