// The divider's arithmetic, function by function. The drag as a whole, with
// the alignment that places the lists, runs against the real window in
// tests/win32/monitor/SplitterTest.cpp.
#include "monitor/Divider.h"

#include <gtest/gtest.h>

namespace {

TEST(Divider, FrameDistanceOfTheDesignSizes) { EXPECT_EQ(FrameDistance(401, 244, 129), 28); }

TEST(Divider, GhostTopFollowsThePointerFromWhereverThePressWas) {
  const struct {
    int dividerTop, pressY, moveY, pressTop, movedTop;
  } cases[] = {
      {222, 5, 5, 217, 222},     // moved back to where it was pressed
      {222, 0, -40, 222, 182},   //
      {222, 21, -19, 201, 182},  // the same 40 pixels up, pressed lower
      {222, 11, 311, 211, 522},  // below the list panel
      {2, 5, -300, -3, -303},    // above it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GhostTopOnPress(c.dividerTop, c.pressY), c.pressTop) << "press at " << c.pressY;
    EXPECT_EQ(GhostTopOnMove(c.dividerTop, c.moveY, c.pressY), c.movedTop)
        << "press at " << c.pressY << ", move to " << c.moveY;
  }
}

TEST(Divider, GhostTopOnRelease) {
  const struct { int ghostTop, released; } cases[] = {{-1, 2}, {-500, 2}, {0, 0}, {1, 1}, {217, 217}};
  for (const auto& c : cases) EXPECT_EQ(GhostTopOnRelease(c.ghostTop), c.released) << c.ghostTop;
}

TEST(Divider, ModuleListHeightPutsItsTopAtTheGhostBarsBottomAndNeverBelowZero) {
  const struct {
    int ghostTop, height;
  } cases[] = {{222, 129}, {217, 134}, {2, 349}, {350, 1}, {351, 0}, {352, 0}, {2000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ModuleListHeightOnRelease(401, c.ghostTop, 22, 28), c.height) << "ghost at " << c.ghostTop;
  }
}

}  // namespace
