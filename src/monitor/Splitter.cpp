#include "monitor/Splitter.h"

#include "monitor/Divider.h"

Splitter::Splitter(ui::Form& window, ui::Panel& divider, ui::Panel& ghost, ui::ListView& modules)
    : window_(window), divider_(divider), ghost_(ghost), modules_(modules) {}

void Splitter::Prepare() {
  dragging_ = false;
  ghost_.SetHeight(divider_.Height());
  divider_.SetTag(FrameDistance(window_.Height(), modules_.Top(), modules_.Height()));
}

void Splitter::MouseDown(ui::MouseButton button, int y) {
  if (button != ui::MouseButton::Left) return;
  dragging_ = true;
  ghost_.SetTag(y);  // the press offset
  ghost_.SetTop(GhostTopOnPress(divider_.Top(), y));
  ghost_.SetCaption(divider_.Caption());
  ghost_.SetWidth(divider_.Width());
  ghost_.SetVisible(true);
  // Drawn above the lists and the divider while it is shown.
  ghost_.BringToFront();
}

void Splitter::MouseMove(int y) {
  if (!dragging_) return;
  ghost_.SetTop(GhostTopOnMove(divider_.Top(), y, ghost_.Tag()));
}

void Splitter::MouseUp(ui::MouseButton button) {
  if (button != ui::MouseButton::Left) return;
  dragging_ = false;
  ghost_.SetVisible(false);
  ghost_.SetTop(GhostTopOnRelease(ghost_.Top()));
  // The outer height now, so that a resized or maximised window drags the same;
  // the alignment then puts the divider right above the module list.
  modules_.SetHeight(ModuleListHeightOnRelease(window_.Height(), ghost_.Top(), ghost_.Height(), divider_.Tag()));
}
