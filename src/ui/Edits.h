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
  // False when the box had no room for the text.
  bool SetText(const std::string& text) { return SetCaption(text); }
  void SetMaxLength(int length);
  bool HandleCommand(HWND source, WORD code) override;
  NotifyEvent OnChange;
  NotifyEvent OnExit;  // the focus has left the box

 protected:
  Edit(Component* owner, Control* parent, DWORD style, const Initial& initial = {});
};

// Whether a multi-line box breaks a line too long for its width (the break
// shows only: the text keeps its lines) or scrolls sideways to it.
enum class LineWrap { Words, None };

// A multi-line edit box; lines end in CR LF.
class Memo : public Edit {
 public:
  Memo(Component* owner, Control* parent, LineWrap wrap = LineWrap::Words);
  void SelectAll();
  void CopyToClipboard();
};

// A number box with arrow buttons. Only digits and a sign in front can be
// typed or pasted. Its value is its text read as a decimal number (0 when it
// is not one); leaving it brings the value within limits.
class SpinEdit : public Edit {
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
  bool HandleCommand(HWND source, WORD code) override;
  bool HandleNotify(NMHDR* header, LRESULT& result) override;
  void ChangeScale(int oldDpi, int newDpi) override;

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
