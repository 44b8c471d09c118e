#pragma once
// A panel: a container with bevelled edges, a centred caption and the mouse's events.
#include <windows.h>

#include "ui/Control.h"

namespace ui {

enum class Bevel { None, Lowered, Raised };

class Panel : public Container {
 public:
  Panel(Component* owner, Control* parent, const Initial& initial = {});
  void SetBevels(Bevel outer, Bevel inner);
  void SetSingleBorder(bool single);
  void SetSplitCursor(bool split) { splitCursor_ = split; }
  RECT AlignRect() const override;

  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int BevelWidth() const;
  void Paint();
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
  bool splitCursor_ = false;
};

}  // namespace ui
