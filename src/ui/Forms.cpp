#include "ui/Forms.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ui/Application.h"
#include "ui/WindowClasses.h"

namespace ui {

Form::Form(Component* owner) : Container(owner, nullptr) {
  Application::Instance();  // registers the window classes
  CreateHandle(kFormClass, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, "");
  SetFont(FontSpec{});
}

Form::~Form() {
  DestroyComponents();
  Application::Instance().ReleaseMainForm(this);
}

void Form::DoCreate() {
  if (OnCreate) OnCreate(this);
}

HWND Form::Tooltips() {
  if (!tooltips_)
    tooltips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr,
                                Application::Instance().ModuleInstance(), nullptr);
  return tooltips_;
}

WindowState Form::State() const {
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
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  int width = Width();
  int height = Height();
  SetWindowPos(handle_, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
  if (!shown_ && centered_) Center();
  shown_ = true;
  ShowWindow(handle_, pendingState_ == WindowState::Maximized   ? SW_SHOWMAXIMIZED
                      : pendingState_ == WindowState::Minimized ? SW_SHOWMINIMIZED
                                                                : SW_SHOWNORMAL);
  UpdateWindow(handle_);
}

namespace {

struct DisabledWindows {
  HWND self;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOther(HWND window, LPARAM context) {
  auto* state = reinterpret_cast<DisabledWindows*>(context);
  if (window != state->self && IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    state->windows.push_back(window);
  }
  return TRUE;
}

}  // namespace

int Form::ShowModal() {
  DisabledWindows disabled{handle_, {}};
  EnumThreadWindows(GetCurrentThreadId(), &DisableOther, reinterpret_cast<LPARAM>(&disabled));
  HWND previous = GetActiveWindow();

  modal_ = true;
  modalResult_ = mrNone;
  pendingState_ = WindowState::Normal;
  Show();
  SetForegroundWindow(handle_);
  Application& application = Application::Instance();
  MSG msg;
  while (modalResult_ == mrNone) {
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends the run
      modalResult_ = mrCancel;
      break;
    }
    application.Dispatch(msg);
  }
  // Enable the others before hiding, so that activation goes back to them.
  for (HWND window : disabled.windows)
    if (IsWindow(window)) EnableWindow(window, TRUE);
  ShowWindow(handle_, SW_HIDE);
  modal_ = false;
  if (previous && IsWindow(previous)) SetActiveWindow(previous);
  return modalResult_;
}

void Form::Close() { SendMessageA(handle_, WM_CLOSE, 0, 0); }

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  Application& application = Application::Instance();
  if (application.MainForm() == this) {
    Message message{msg, wParam, lParam, 0};
    if (application.RunHooks(message)) return message.result;
  }
  switch (msg) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
      } else if (!HIWORD(wParam)) {
        if (lastFocus_ && IsWindow(lastFocus_) && IsChild(handle_, lastFocus_))
          ::SetFocus(lastFocus_);
        else
          DefWindowProcA(handle_, msg, wParam, lParam);
        if (OnActivate) OnActivate(this);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (lParam == 0 && modal_) {
        // Enter and Escape in a modal form.
        if (LOWORD(wParam) == IDCANCEL) modalResult_ = mrCancel;
        if (LOWORD(wParam) == IDOK)
          if (auto* button = FromHandle(GetDlgItem(handle_, IDOK))) button->Click();
        return 0;
      }
      break;
    case DM_GETDEFID:
      if (modal_ && GetDlgItem(handle_, IDOK)) return MAKELRESULT(IDOK, DC_HASDEFID);
      break;
    case WM_CLOSE:
      if (modal_) {
        modalResult_ = mrCancel;
        return 0;
      }
      if (application.MainForm() == this) {
        DestroyWindow(handle_);
        return 0;
      }
      ShowWindow(handle_, SW_HIDE);
      return 0;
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
  if (!owner && application.MainForm()) owner = application.MainForm()->Handle();
  MessageBoxA(owner, text.c_str(), application.Title().c_str(), MB_OK);
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& value) {
  Form box(nullptr);
  box.SetCaption(caption);
  box.SetCentered(true);
  SetWindowLongA(box.Handle(), GWL_STYLE, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN);
  box.SetBounds(0, 0, 360, 130);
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
  ok->SetDefault(true);
  SetWindowLongPtrA(ok->Handle(), GWLP_ID, IDOK);
  auto* cancel = new Button(&box, &box);
  cancel->SetCaption("Cancel");
  cancel->SetBounds(265, 60, 75, 25);
  cancel->SetModalResult(mrCancel);
  SetWindowLongPtrA(cancel->Handle(), GWLP_ID, IDCANCEL);
  edit->SetFocus();
  SendMessageA(edit->Handle(), EM_SETSEL, 0, -1);
  return box.ShowModal() == mrOk ? edit->Text() : value;
}

}  // namespace ui
