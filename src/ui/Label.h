#pragma once
// A static text that reports clicks and double clicks.
#include <windows.h>

#include <string>

#include "ui/Control.h"

namespace ui {

// The size of a caption drawn on one line in the window's font, its
// accelerator marks taken out.
SIZE CaptionExtent(HWND window, const std::string& caption);

class Label : public Control {
 public:
  Label(Component* owner, Control* parent, const Initial& initial = {});
  // A transparent label paints only its text, over what lies beneath it:
  // the parent and the labels below it in the painting order.
  void SetTransparent(bool transparent);
  bool Transparent() const;
  // Widens the label to its text in its font, never narrower than it is, so
  // that a font wider than the one it was laid out for does not cut it. It
  // keeps clear of its parent's border and of the control beside it, taking
  // room on its left where the right has none.
  void FitWidthToText();
  // Simulates a double click: raises OnDblClick as the platform would.
  void DblClick();
  NotifyEvent OnDblClick;

  bool HandleCommand(HWND source, WORD code) override;
  HBRUSH ControlColors(HDC dc, HBRUSH background) override;

 protected:
  int PixelsForText() const override;
};

}  // namespace ui
