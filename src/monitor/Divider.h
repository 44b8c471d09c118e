#pragma once
// The arithmetic of dragging the divider between the two lists. The drag's
// state (Dragging, the press offset, the frame distance) lives in the Splitter.
// Tops are in the list panel's client coordinates, y relative to the divider.

// The main window's outer height minus the bottom of the module list.
int FrameDistance(int outerHeight, int moduleListTop, int moduleListHeight);

// Where the ghost bar goes when the button goes down at y inside the divider.
int GhostTopOnPress(int dividerTop, int y);

// The ghost bar moves by exactly as much as the pointer has since the press.
int GhostTopOnMove(int dividerTop, int y, int pressOffset);

// A ghost bar dragged above the list panel comes back to 2.
int GhostTopOnRelease(int ghostTop);

// The module list's height that puts its top at the ghost bar's bottom,
// never below 0.
int ModuleListHeightOnRelease(int outerHeight, int ghostTop, int ghostHeight, int frameDistance);
