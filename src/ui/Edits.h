#pragma once
// Edit boxes: one line, many lines, and the number box with arrows.
#include <windows.h>

#include <string>

#include "ui/Control.h"

namespace ui {

class Edit : public Control {
 public:
  Edit(Component* owner, Control* parent);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  void SetMaxLength(int length);
  bool HandleCommand(HWND source, WORD code) override;
  NotifyEvent OnChange;
  NotifyEvent OnExit;  // the focus has left the box

 protected:
  Edit(Component* owner, Control* parent, DWORD style);
};

// A multi-line edit box; lines end in CR LF.
class Memo : public Edit {
 public:
  Memo(Component* owner, Control* parent);
  void SelectAll();
  void CopyToClipboard();
};

// A number box with arrow buttons. Only digits and a sign in front can be
// typed or pasted. Its value is its text read as a decimal number (0 when it
// is not one); leaving it brings the value within limits.
class SpinEdit : public Control {
 public:
  SpinEdit(Component* owner, Control* parent);
  // Made with its text, place and font: the edit and its arrows at once,
  // the arrows taking the right end of the bounds.
  SpinEdit(Component* owner, Control* parent, const Initial& initial);
  ~SpinEdit() override;
  int Value() const;
  void SetValue(int value);
  void SetLimits(int minimum, int maximum);
  void SetIncrement(int step) { increment_ = step; }
  void SetMaxLength(int length);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  bool HandleCommand(HWND source, WORD code) override;
  bool HandleNotify(NMHDR* header, LRESULT& result) override;
  void ChangeScale(int oldDpi, int newDpi) override;
  NotifyEvent OnChange;

 protected:
  void PlaceWindow(int left, int top, int width, int height) override;

 private:
  // The arrows at the right end of a box of those bounds.
  void PlaceArrows(int left, int top, int width, int height);
  static LRESULT CALLBACK EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  // Whether the text would still be a number with `inserted` in place of the selection.
  bool TakesInsert(const std::string& inserted) const;
  static WNDPROC editClassProc_;  // every edit window shares its class's procedure
  HWND arrows_ = nullptr;
  int minimum_ = 0;
  int maximum_ = 100;
  int increment_ = 1;
};

}  // namespace ui
