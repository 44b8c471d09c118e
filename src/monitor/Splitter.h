#pragma once
// The divider (Panel3) between the two lists: a press shows the ghost bar
// (pDragger) over it, the pointer moves the bar, the release gives the module
// list the height that puts its top at the bar's bottom. The press offset is
// kept in the ghost bar's Tag, the distance from the module list's bottom to
// the bottom of the frame in the divider's.
#include "ui/Controls.h"
#include "ui/Forms.h"

class Splitter {
 public:
  Splitter(ui::Form& window, ui::Panel& divider, ui::Panel& ghost, ui::ListView& modules);

  // Once the window has its design size: the ghost bar covers the divider
  // exactly, and the frame distance is taken.
  void Prepare();

  void MouseDown(ui::MouseButton button, int y);
  void MouseMove(int y);
  void MouseUp(ui::MouseButton button);

  // A drag of the divider is in progress.
  bool Dragging() const { return dragging_; }

 private:
  ui::Form& window_;
  ui::Panel& divider_;
  ui::Panel& ghost_;
  ui::ListView& modules_;
  bool dragging_ = false;
};
