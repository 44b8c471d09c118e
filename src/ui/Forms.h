#pragma once
// Top-level windows: forms shown normally or modally, and the two stock dialogs.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "ui/Control.h"

namespace ui {

class Button;

enum class WindowState { Normal, Minimized, Maximized };

enum ModalResult { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL };

// Sizeable: a resizable frame with minimise and maximise boxes. Dialog: a
// fixed frame with a caption, the system menu and the close box only.
enum class BorderStyle { Sizeable, Dialog };

// What closing a form does: nothing, hide it, or delete it once the
// closing message has been handled. A modal form ends its loop for either
// of the last two; its creator deletes it.
enum class CloseAction { None, Hide, Free };
using CloseEvent = std::function<void(Object* sender, CloseAction& action)>;

// What a form's window is made with: its caption, the outer size of its
// design (as SetDesignSize takes it) and whether it is centred.
struct FormDesign {
  std::string caption;
  int outerWidth = 0, outerHeight = 0;
  bool centered = false;
};

class Form : public Container {
 public:
  // `ownerForm` owns the window: it stays above it, goes with it into the
  // notification area and keeps the only taskbar button. Null means the
  // application's main form (none while the main form itself is built).
  explicit Form(Component* owner, BorderStyle border = BorderStyle::Sizeable, Form* ownerForm = nullptr);
  // Made at once with the caption, the client area of the design and, if
  // centred, its place: a top-level window's every later change costs.
  Form(Component* owner, const FormDesign& design, BorderStyle border = BorderStyle::Sizeable,
       Form* ownerForm = nullptr);
  ~Form() override;

  BorderStyle Border() const { return border_; }
  // The form's DPI: its screen's, or the one a DPI change gave it.
  int Dpi() const override { return dpi_; }
  // Every control and font of the form at the new DPI, and the frame at
  // `frame` (in screen pixels), as a move to a screen of another scale asks.
  void ChangeDpi(int newDpi, const RECT& frame);
  void SetCentered(bool centered) { centered_ = centered; }
  // Where the centre is taken already by the main window of another copy of
  // the program, one that `isCopy` tells by its process, a centred form is
  // first shown down and right of it, as cascading windows are placed.
  using CopyTest = std::function<bool(DWORD processId)>;
  void SetCopiesKeptInView(CopyTest isCopy) { isCopy_ = std::move(isCopy); }
  // In design units, as are ClientWidth and ClientHeight.
  void SetClientSize(int width, int height);
  // The outer size the form was designed at, with the frame of that time
  // (96 dots per inch, the classic metrics): the form gets the client area
  // that design had, scaled to its DPI, inside whatever frame the system
  // draws now.
  void SetDesignSize(int outerWidth, int outerHeight);
  // The smallest outer size of a sizeable form, whether the user drags the
  // frame or the program sets the bounds.
  void SetMinimumSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  // The form keeps the icon and destroys it with itself.
  void SetIcon(HICON icon);
  void SetStayOnTop(bool onTop);
  WindowState State() const;
  void SetWindowState(WindowState state);

  // Enter presses the default button, Esc the cancel button.
  void SetDefaultButton(Button* button);
  void SetCancelButton(Button* button);
  Button* DefaultButton() const { return defaultButton_; }
  Button* CancelButton() const { return cancelButton_; }
  // Enter and Esc close the form where it has no button for them, as a message box does.
  void SetKeysClose(bool close) { keysClose_ = close; }
  // The control that has the focus when the form is activated.
  void SetActiveControl(Control* control);

  void Show();
  // Shows the form with the thread's other windows disabled and returns its
  // modal result once a button or Close has set one and OnClose let it close.
  int ShowModal();
  bool Modal() const { return modal_; }
  void Close();
  int GetModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  NotifyEvent OnCreate;
  NotifyEvent OnActivate;
  NotifyEvent OnShow;  // each time the hidden form is shown, right before it appears
  CloseEvent OnClose;  // the action starts as Hide

  // Raised by the application right after the form was built.
  void DoCreate();

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class Control;
  friend class Button;
  void ForgetButton(Button* button);
  void Center();
  void AdoptWindowDpi();
  HWND Tooltips();
  CloseAction DoClose();
  void PressButton(Button* button);
  LRESULT OnCommand(WPARAM wParam);
  LRESULT OnCloseMessage();
  bool OnActivateMessage(WPARAM wParam, LPARAM lParam);
  void OnNextControl(WPARAM wParam, LPARAM lParam);

  BorderStyle border_;
  int dpi_ = kDesignDpi;
  bool centered_ = false;
  CopyTest isCopy_;
  bool shown_ = false;
  bool modal_ = false;
  int modalResult_ = mrNone;
  WindowState pendingState_ = WindowState::Normal;
  HWND tooltips_ = nullptr;
  HWND lastFocus_ = nullptr;
  HICON icon_ = nullptr;
  SIZE minimumSize_{0, 0};
  Button* defaultButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  bool keysClose_ = false;
};

// The next place of a cascade after `place`, for a frame of that size in
// the work area `area`: down and right by `step`, back to the area's top
// left where the frame would pass its right or bottom edge.
POINT CascadedPlace(POINT place, SIZE frame, const RECT& area, int step);

// A message box with the text and an OK button, titled with the application's title.
void ShowMessage(const std::string& text);

// A modal box with one edit field: the edited text on OK, `value` on Cancel.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& value);

}  // namespace ui
