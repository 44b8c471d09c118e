#pragma once
// Push buttons, buttons with a picture, and check boxes.
#include <windows.h>

#include "ui/Control.h"

namespace ui {

// A push button. Its modal result, when set, becomes its form's on a click;
// the form makes it the default or the cancel button.
class Button : public Control {
 public:
  Button(Component* owner, Control* parent);
  ~Button() override;
  bool HandleCommand(HWND source, WORD code) override;
  void Click() override;
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

 private:
  int modalResult_ = 0;
};

// A push button with a picture beside its caption; the system greys the
// picture while the button is disabled.
class BitBtn : public Button {
 public:
  BitBtn(Component* owner, Control* parent);
  ~BitBtn() override;
  // The button keeps the bitmap and deletes it with itself.
  void SetGlyph(HBITMAP glyph);
  HBITMAP Glyph() const { return glyph_; }

 private:
  HBITMAP glyph_ = nullptr;
};

class CheckBox : public Control {
 public:
  CheckBox(Component* owner, Control* parent);
  bool Checked() const;
  void SetChecked(bool checked);
  bool HandleCommand(HWND source, WORD code) override;
};

}  // namespace ui
