#pragma once
// Push buttons, buttons with a picture, and check boxes.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/Control.h"

namespace ui {

// A push button. Its modal result, when set, becomes its form's on a click;
// the form makes it the default or the cancel button.
class Button : public Control {
 public:
  Button(Component* owner, Control* parent, const Initial& initial = {});
  ~Button() override;
  bool HandleCommand(HWND source, WORD code) override;
  void Click() override;
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // Drawn as the button that Enter presses; its form decides which one is.
  virtual void ShowAsDefault(bool isDefault);

 protected:
  Button(Component* owner, Control* parent, DWORD style, const Initial& initial);

 private:
  int modalResult_ = 0;
};

// A push button with a picture left of its caption, greyed while the button
// is disabled. It draws itself: the system's buttons show a picture and a
// text together only with the newer common controls.
class BitBtn : public Button {
 public:
  BitBtn(Component* owner, Control* parent);
  ~BitBtn() override;
  // The button keeps the bitmap and deletes it with itself.
  void SetGlyph(HBITMAP glyph);
  // A picture drawn for the button's DPI, and drawn again when it changes.
  using GlyphPainter = std::function<HBITMAP(int dpi)>;
  void SetScaledGlyph(GlyphPainter paint);
  HBITMAP Glyph() const { return glyph_; }
  void ChangeScale(int oldDpi, int newDpi) override;
  void ShowAsDefault(bool isDefault) override;
  bool HandleDrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  HBITMAP glyph_ = nullptr;
  GlyphPainter paintGlyph_;
  bool default_ = false;
};

// The width a check box or a radio button needs for its mark and its
// caption in its font. The mark grows with the screen's DPI.
int MarkedButtonWidth(HWND button, const std::string& caption);
// The same, measured on a device context that has the button's font selected.
int MarkedButtonWidth(HDC dc, const std::string& caption);

class CheckBox : public Control {
 public:
  CheckBox(Component* owner, Control* parent, const Initial& initial = {});
  bool Checked() const;
  void SetChecked(bool checked);
  // Widens the box to its mark and caption, never narrower than it is.
  void FitWidthToText();
  bool HandleCommand(HWND source, WORD code) override;

 protected:
  int PixelsForText() const override;
};

}  // namespace ui
