#pragma once
// Top-level windows: forms shown normally or modally, and the two stock dialogs.
#include <windows.h>

#include <string>

#include "ui/Controls.h"

namespace ui {

enum class WindowState { Normal, Minimized, Maximized };

enum ModalResult { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL };

class Form : public Container {
 public:
  explicit Form(Component* owner);
  ~Form() override;

  void SetCentered(bool centered) { centered_ = centered; }
  WindowState State() const;
  void SetWindowState(WindowState state);

  void Show();
  // Shows the form with the application's other windows disabled and
  // returns its modal result once a button or Close has set one.
  int ShowModal();
  void Close();
  int GetModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  NotifyEvent OnCreate;
  NotifyEvent OnActivate;

  // Raised by the application right after the form was built.
  void DoCreate();

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class Control;
  void Center();
  HWND Tooltips();

  bool centered_ = false;
  bool shown_ = false;
  bool modal_ = false;
  int modalResult_ = mrNone;
  WindowState pendingState_ = WindowState::Normal;
  HWND tooltips_ = nullptr;
  HWND lastFocus_ = nullptr;
};

// A message box with the text and an OK button, titled with the application's title.
void ShowMessage(const std::string& text);

// A modal box with one edit field: the edited text on OK, `value` on Cancel.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& value);

}  // namespace ui
