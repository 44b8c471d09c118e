/*
 * Computes ghost bar positions and the module list's height from plain numbers, keeping no state.
 */
#include "monitor/Divider.h"

int FrameDistance(int outerHeight, int moduleListTop, int moduleListHeight) {
  return outerHeight - moduleListTop - moduleListHeight;
}

int GhostTopOnPress(int dividerTop, int y) { return dividerTop - y; }

int GhostTopOnMove(int dividerTop, int y, int pressOffset) { return dividerTop + y - pressOffset; }

int GhostTopOnRelease(int ghostTop) { return ghostTop < 0 ? 2 : ghostTop; }

// Outer height 600, ghost top 290, ghost height 10 and frame distance 50 give 250.
int ModuleListHeightOnRelease(int outerHeight, int ghostTop, int ghostHeight, int frameDistance) {
  // A release far below the list panel would give a negative height.
  int height = outerHeight - ghostTop - ghostHeight - frameDistance;
  return height < 0 ? 0 : height;
}
