#include "ui/Forms.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/LiveObjects.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Edits.h"
#include "ui/Label.h"
#include "ui/LiveWindows.h"
#include "ui/WindowClasses.h"

namespace ui {
namespace {

// A dialog frame has neither a sizing border nor minimise and maximise boxes. WS_CLIPCHILDREN
// keeps the form's painting off its controls.
DWORD FrameStyle(BorderStyle border) {
  return border == BorderStyle::Dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
                                       : WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}

// The main form stands in when no owner is named; before there is one the result is null and the
// window has no owner. An owned window stays above its owner.
HWND OwnerWindow(Form* ownerForm) {
  if (!ownerForm) ownerForm = Application::Instance().MainForm();
  return ownerForm ? ownerForm->Handle() : nullptr;
}

// Asks a form to delete itself once the message that closed it is handled.
UINT ReleaseMessage() {
  static const UINT message = RegisterWindowMessageA("Vantor.ReleaseForm");
  return message;
}

// Holds just the windows that DisableOther disabled itself, so that the end of a modal run enables
// those and no others.
struct DisabledWindows {
  HWND self;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOther(HWND window, LPARAM context) {
  auto* state = reinterpret_cast<DisabledWindows*>(context);
  // A window already disabled is not recorded. With one modal form over another, the end of the
  // inner one therefore leaves disabled what the outer one had disabled.
  if (window != state->self && IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    state->windows.push_back(window);
  }
  return TRUE;
}

// The client area a design of that outer size had: the frames it was
// measured with had a sizing border of 4 pixels or a dialog border of 3 on
// each side, and a caption of 19. Today's frames are thicker, also at 96
// dots per inch, and grow with the DPI.
SIZE DesignClientSize(BorderStyle border, int outerWidth, int outerHeight) {
  const int edge = border == BorderStyle::Sizeable ? 4 : 3;
  const int caption = 19;
  // A sizeable design of 408 by 327 gives a client area of 400 by 300: 408 - 8, and 327 - 8 - 19.
  return SIZE{outerWidth - 2 * edge, outerHeight - 2 * edge - caption};
}

// The result is taken as differences because AdjustWindowRectEx moves the left and top edges below
// zero.
SIZE FrameSize(SIZE client, DWORD style, DWORD exStyle) {
  RECT frame{0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The work area leaves out the taskbar. In an area from 0 to 1920, a frame 400 wide starts at 760.
POINT CenteredPlace(SIZE frame) {
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return POINT{area.left + (area.right - area.left - frame.cx) / 2, area.top + (area.bottom - area.top - frame.cy) / 2};
}

// Lets the search for tab stops go into child windows that hold controls of their own.
const DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// WM_DPICHANGED, which the headers give only to programs for Windows 7 and later.
const UINT kDpiChanged = 0x02E0;

// Windows before 10 have neither function: their DPI is the screen's.
template <class Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

// The DPI a form is made at, before it has a window: the system's, as the
// process sees it.
int SystemDpi() {
  static const auto dpiForSystem = User32Function<UINT(WINAPI*)()>("GetDpiForSystem");
  if (dpiForSystem) return static_cast<int>(dpiForSystem());
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

// The DPI of the screen the window is on, where the system says.
int WindowDpi(HWND window, int otherwise) {
  static const auto dpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  const int dpi = dpiForWindow ? static_cast<int>(dpiForWindow(window)) : 0;
  return dpi > 0 ? dpi : otherwise;
}

// The main window of another copy with its top left corner at a place:
// a visible form of ours that no window owns, in another process.
struct CopyAt {
  POINT place;
  const Form::CopyTest& isCopy;
  bool found = false;
};

BOOL CALLBACK FindCopyAt(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<CopyAt*>(context);
  char name[32] = {};
  DWORD processId = 0;
  RECT frame;
  GetWindowThreadProcessId(window, &processId);
  if (processId == GetCurrentProcessId() || !IsWindowVisible(window) || GetWindow(window, GW_OWNER) ||
      !GetClassNameA(window, name, sizeof name) || lstrcmpA(name, kFormClass) != 0 || !GetWindowRect(window, &frame) ||
      frame.left != search->place.x || frame.top != search->place.y || !search->isCopy(processId))
    return TRUE;
  search->found = true;
  return FALSE;
}

}  // namespace

POINT CascadedPlace(POINT place, SIZE frame, const RECT& area, int step) {
  POINT next{place.x + step, place.y + step};
  if (next.x + frame.cx > area.right || next.y + frame.cy > area.bottom) next = POINT{area.left, area.top};
  return next;
}

Form::Form(Component* owner, BorderStyle border, Form* ownerForm)
    : Container(owner, nullptr), border_(border), dpi_(SystemDpi()) {
  Application::Instance();  // registers the window classes
  CreateHandle(kFormClass, FrameStyle(border), kFormExStyle, {}, OwnerWindow(ownerForm));
  AdoptWindowDpi();
  SetFont(FontSpec{});
}

Form::Form(Component* owner, const FormDesign& design, BorderStyle border, Form* ownerForm)
    : Container(owner, nullptr), border_(border), dpi_(SystemDpi()), centered_(design.centered) {
  Application::Instance();
  const SIZE designClient = DesignClientSize(border, design.outerWidth, design.outerHeight);
  const SIZE frame =
      FrameSize(SIZE{Scaled(designClient.cx), Scaled(designClient.cy)}, FrameStyle(border), kFormExStyle);
  const POINT place = centered_ ? CenteredPlace(frame) : POINT{0, 0};
  CreateHandle(kFormClass, FrameStyle(border), kFormExStyle,
               Initial{design.caption, place.x, place.y, frame.cx, frame.cy}, OwnerWindow(ownerForm));
  AdoptWindowDpi();
  SetFont(FontSpec{});
}

// A window made on a screen of another scale than the system's: the client
// area it has, at that scale, before any control is made in it.
void Form::AdoptWindowDpi() {
  const int windowDpi = WindowDpi(handle_, dpi_);
  if (windowDpi == dpi_) return;
  RECT client;
  GetClientRect(handle_, &client);
  const int oldDpi = dpi_;
  dpi_ = windowDpi;
  SetClientSize(MulDiv(client.right, kDesignDpi, oldDpi), MulDiv(client.bottom, kDesignDpi, oldDpi));
}

void Form::ChangeDpi(int newDpi, const RECT& frame) {
  const int oldDpi = dpi_;
  if (newDpi <= 0 || newDpi == oldDpi) return;
  dpi_ = newDpi;
  minimumSize_ = SIZE{MulDiv(minimumSize_.cx, newDpi, oldDpi), MulDiv(minimumSize_.cy, newDpi, oldDpi)};
  // The controls first, so that the frame's size message aligns them at
  // their new sizes.
  ScaleFonts(newDpi);
  for (Control* child : Children()) child->ChangeScale(oldDpi, newDpi);
  SetWindowPos(handle_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  Realign();
  RefitTexts();
  InvalidateRect(handle_, nullptr, TRUE);
}

Form::~Form() {
  // Done here while the form's own members still exist; in a base destructor they would already be
  // gone.
  DestroyComponents();
  Application::Instance().ReleaseMainForm(this);
  if (icon_) {
    if (handle_) {
      // The window lets go of the icon before it is destroyed.
      SendMessageA(handle_, WM_SETICON, ICON_BIG, 0);
      SendMessageA(handle_, WM_SETICON, ICON_SMALL, 0);
    }
    if (DestroyIcon(icon_)) CountReleased(LiveObject::Icon);
  }
}

void Form::DoCreate() {
  if (OnCreate) OnCreate(this);
}

// Made at the first request and shared by later ones. The form's window owns it, so the system
// destroys it along with that window.
HWND Form::Tooltips() {
  if (!tooltips_) {
    tooltips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr,
                                Application::Instance().ModuleInstance(), nullptr);
    CountWindow(tooltips_);
  }
  return tooltips_;
}

void Form::SetClientSize(int width, int height) {
  RECT frame{0, 0, Scaled(width), Scaled(height)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(handle_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(handle_, GWL_EXSTYLE)));
  SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetDesignSize(int outerWidth, int outerHeight) {
  const SIZE client = DesignClientSize(border_, outerWidth, outerHeight);
  SetClientSize(client.cx, client.cy);
}

void Form::SetMinimumSize(int width, int height) {
  minimumSize_ = SIZE{Scaled(width), Scaled(height)};
  // Brings a smaller frame up to the new minimum; a move costs even when it changes nothing.
  RECT frame;
  GetWindowRect(handle_, &frame);
  if (frame.right - frame.left < minimumSize_.cx || frame.bottom - frame.top < minimumSize_.cy)
    SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::ClientWidth() const {
  RECT client;
  GetClientRect(handle_, &client);
  return Unscaled(client.right);
}

int Form::ClientHeight() const {
  RECT client;
  GetClientRect(handle_, &client);
  return Unscaled(client.bottom);
}

// The form takes ownership of the icon and destroys the one it held, after the window has been
// given the new one. Null removes the icon.
void Form::SetIcon(HICON icon) {
  SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  // Without this, setting the same icon again would destroy the one in use.
  if (icon == icon_) return;
  if (icon_ && DestroyIcon(icon_)) CountReleased(LiveObject::Icon);
  if (icon) CountCreated(LiveObject::Icon);
  icon_ = icon;
}

void Form::SetStayOnTop(bool onTop) {
  SetWindowPos(handle_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetDefaultButton(Button* button) {
  if (defaultButton_ && defaultButton_ != button) defaultButton_->ShowAsDefault(false);
  defaultButton_ = button;
  if (button) button->ShowAsDefault(true);
}

void Form::SetCancelButton(Button* button) { cancelButton_ = button; }

// The form keeps plain pointers to its buttons; one that goes away must be forgotten here, or
// Enter or Esc would reach a deleted object.
void Form::ForgetButton(Button* button) {
  if (defaultButton_ == button) defaultButton_ = nullptr;
  if (cancelButton_ == button) cancelButton_ = nullptr;
}

// In a form that is not active the control is only remembered, and OnActivateMessage gives it the
// focus later.
void Form::SetActiveControl(Control* control) {
  lastFocus_ = control ? control->Handle() : nullptr;
  if (lastFocus_ && GetActiveWindow() == handle_) ::SetFocus(lastFocus_);
}

void Form::PressButton(Button* button) {
  // A key arrives whatever the button's state, so a disabled or hidden button has to be ruled out
  // here.
  if (button && button->Enabled() && button->Visible()) button->Click();
}

WindowState Form::State() const {
  // Before the first Show the window cannot tell the state, so the one waiting to be applied is
  // returned.
  if (!shown_) return pendingState_;
  if (IsIconic(handle_)) return WindowState::Minimized;
  if (IsZoomed(handle_)) return WindowState::Maximized;
  return WindowState::Normal;
}

void Form::SetWindowState(WindowState state) {
  pendingState_ = state;
  if (!shown_) return;
  ShowWindow(handle_, state == WindowState::Maximized   ? SW_MAXIMIZE
                      : state == WindowState::Minimized ? SW_MINIMIZE
                                                        : SW_RESTORE);
}

void Form::Center() {
  RECT frame;
  GetWindowRect(handle_, &frame);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  POINT place = CenteredPlace(size);
  if (isCopy_) {
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
    // Past every copy that stands where this one would; a few dozen at most,
    // as the cascade comes round to the top left again.
    for (int tries = 0; tries < 64; ++tries) {
      CopyAt search{place, isCopy_};
      EnumWindows(&FindCopyAt, reinterpret_cast<LPARAM>(&search));
      if (!search.found) break;
      place = CascadedPlace(place, size, area, step);
    }
  }
  // Made there already, as a form of a centred design is.
  if (place.x == frame.left && place.y == frame.top) return;
  SetWindowPos(handle_, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
  // Runs while the form is still hidden, so a size or window state set by the handler takes effect
  // in the steps below. Showing a visible form again does not call it.
  if (OnShow && !IsWindowVisible(handle_)) OnShow(this);
  // Only at the first showing; later the form stays where the user has moved it.
  if (!shown_ && centered_) Center();
  shown_ = true;
  ShowWindow(handle_, pendingState_ == WindowState::Maximized   ? SW_SHOWMAXIMIZED
                      : pendingState_ == WindowState::Minimized ? SW_SHOWMINIMIZED
                                                                : SW_SHOWNORMAL);
  UpdateWindow(handle_);
}

// Hiding is the default, and OnClose can put another action in its place. None means that the form
// stays open.
CloseAction Form::DoClose() {
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(this, action);
  return action;
}

// Blocks in a message loop of its own until a result is set and OnClose agrees. The form is hidden
// at the end but not deleted, even when OnClose asks for Free.
int Form::ShowModal() {
  if (modal_) throw std::logic_error("The form is already shown modally");
  // Undone on every way out, an error of OnShow or OnClose included.
  struct ModalState {
    Form& form;
    DisabledWindows disabled;
    // Read before Show, which changes the active window.
    HWND previous = GetActiveWindow();
    explicit ModalState(Form& shown) : form(shown), disabled{shown.handle_, {}} {
      EnumThreadWindows(GetCurrentThreadId(), &DisableOther, reinterpret_cast<LPARAM>(&disabled));
      form.modal_ = true;
    }
    ~ModalState() {
      // Enable the others before hiding, so that activation goes back to them.
      for (HWND window : disabled.windows)
        if (IsWindow(window)) EnableWindow(window, TRUE);
      if (form.handle_) ShowWindow(form.handle_, SW_HIDE);
      form.modal_ = false;
      if (previous && IsWindow(previous)) SetActiveWindow(previous);
    }
  } state(*this);

  // A result left from an earlier showing would end the loop at once.
  modalResult_ = mrNone;
  pendingState_ = WindowState::Normal;
  Show();
  SetForegroundWindow(handle_);
  Application& application = Application::Instance();
  for (;;) {
    MSG msg;
    while (modalResult_ == mrNone && handle_) {
      if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        // GetMessageA has taken WM_QUIT off the queue, so it is posted again with the same exit
        // code. OnClose is not asked on this way out.
        PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends the run
        return modalResult_ = mrCancel;
      }
      application.Dispatch(msg);
    }
    // The window was destroyed while a message was handled. There is nothing left to close, and
    // without a result this counts as a cancel.
    if (!handle_) return modalResult_ == mrNone ? (modalResult_ = mrCancel) : modalResult_;
    if (DoClose() != CloseAction::None) return modalResult_;
    // OnClose refused, so the result is cleared and the loop waits for the next one.
    modalResult_ = mrNone;
  }
}

// Sent, not posted, so OnClose has been asked by the time this returns, except in a modal form,
// whose loop asks it later.
void Form::Close() { SendMessageA(handle_, WM_CLOSE, 0, 0); }

// True means the message is answered and must not go on to the default handling, which would set
// the focus anew.
bool Form::OnActivateMessage(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
    return false;
  }
  if (HIWORD(wParam)) return false;  // minimised
  // The control may have been destroyed or moved to another form since it was remembered.
  if (lastFocus_ && IsWindow(lastFocus_) && IsChild(handle_, lastFocus_))
    ::SetFocus(lastFocus_);
  else
    DefWindowProcA(handle_, WM_ACTIVATE, wParam, lParam);
  if (OnActivate) OnActivate(this);
  return true;
}

LRESULT Form::OnCommand(WPARAM wParam) {
  // Enter and Esc as the dialog manager reports them, and a press of IDOK or
  // IDCANCEL from outside: no control of ours has these identifiers.
  const WORD id = LOWORD(wParam);
  if (id != IDOK && id != IDCANCEL) return 0;
  Button* button = id == IDOK ? defaultButton_ : cancelButton_;
  if (button)
    PressButton(button);
  else if (keysClose_)
    Close();
  return 0;
}

// The dialog manager's requests to move the focus, as a dialog answers them:
// to a given control, or to the next or previous tab stop. A label's
// accelerator asks for the label and then for the next stop, its control.
void Form::OnNextControl(WPARAM wParam, LPARAM lParam) {
  // With a nonzero low word in lParam, wParam is the window to focus. Otherwise wParam gives the
  // direction: zero for the next stop, anything else for the previous one.
  HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(handle_, GetFocus(), wParam != 0);
  if (target) ::SetFocus(target);
}

LRESULT Form::OnCloseMessage() {
  if (modal_) {
    modalResult_ = mrCancel;  // the modal loop asks OnClose
    return 0;
  }
  CloseAction action = DoClose();
  if (action == CloseAction::None) return 0;
  // For the main form Hide and Free come to the same: its window is destroyed, and WM_DESTROY then
  // ends the application.
  if (Application::Instance().MainForm() == this) {
    DestroyWindow(handle_);
    return 0;
  }
  ShowWindow(handle_, SW_HIDE);
  // Posted because methods of this form are still running; deleting it now would leave them
  // without their object.
  if (action == CloseAction::Free) PostMessageA(handle_, ReleaseMessage(), 0, 0);
  return 0;
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  Application& application = Application::Instance();
  if (application.MainForm() == this) {
    Message message{msg, wParam, lParam, 0};
    if (application.RunHooks(message)) return message.result;
  }
  if (msg == ReleaseMessage() && application.MainForm() != this) {
    delete this;  // nothing of the form is touched after this
    return 0;
  }
  if (msg == kDpiChanged) {
    ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  switch (msg) {
    case WM_ACTIVATE:
      if (OnActivateMessage(wParam, lParam)) return 0;
      break;
    case WM_COMMAND:
      if (lParam == 0) return OnCommand(wParam);
      break;
    case WM_GETMINMAXINFO:
      if (minimumSize_.cx > 0 || minimumSize_.cy > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.x = std::max<LONG>(limits->ptMinTrackSize.x, minimumSize_.cx);
        limits->ptMinTrackSize.y = std::max<LONG>(limits->ptMinTrackSize.y, minimumSize_.cy);
        return 0;
      }
      break;
    case WM_NEXTDLGCTL:
      OnNextControl(wParam, lParam);
      return 0;
    case DM_GETDEFID:
      if (defaultButton_) return MAKELRESULT(GetDlgCtrlID(defaultButton_->Handle()), DC_HASDEFID);
      break;
    case WM_CLOSE:
      return OnCloseMessage();
    case WM_DESTROY:
      if (application.MainForm() == this) application.Terminate();
      break;
    default:
      break;
  }
  return Container::HandleMessage(msg, wParam, lParam);
}

void ShowMessage(const std::string& text) {
  Application& application = Application::Instance();
  HWND owner = GetActiveWindow();
  // With no active window the main form becomes the owner, so the message does not appear
  // unattached to the application.
  if (!owner && application.MainForm()) owner = application.MainForm()->Handle();
  MessageBoxA(owner, text.c_str(), application.Title().c_str(), MB_OK);
}

// Gives back the text on OK and the value passed in on any other way out. The box lives until the
// return, so its edit can still be read after the modal run.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& value) {
  Form box(nullptr, BorderStyle::Dialog);
  box.SetCaption(caption);
  box.SetCentered(true);
  box.SetClientSize(350, 95);
  auto* label = new Label(&box, &box);
  label->SetCaption(prompt);
  label->SetBounds(10, 8, 330, 16);
  auto* edit = new Edit(&box, &box);
  edit->SetText(value);
  edit->SetBounds(10, 26, 330, 22);
  auto* ok = new Button(&box, &box);
  ok->SetCaption("OK");
  ok->SetBounds(184, 60, 75, 25);
  ok->SetModalResult(mrOk);
  auto* cancel = new Button(&box, &box);
  cancel->SetCaption("Cancel");
  cancel->SetBounds(265, 60, 75, 25);
  cancel->SetModalResult(mrCancel);
  box.SetDefaultButton(ok);
  box.SetCancelButton(cancel);
  box.SetActiveControl(edit);
  // With all the text selected, typing replaces the suggested value.
  SendMessageA(edit->Handle(), EM_SETSEL, 0, -1);
  return box.ShowModal() == mrOk ? edit->Text() : value;
}

}  // namespace ui
