#include "tray/TrayIcon.h"

#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "ui/Forms.h"

static_assert(sizeof(void*) == 8 || NOTIFYICONDATAA_V1_SIZE == sizeof(NotifyRecord), "the first version of the record");
static_assert(sizeof(NotifyRecord::szTip) <= sizeof(NOTIFYICONDATAA::szTip), "szTip");
static_assert(NIM_ADD == 0 && NIM_MODIFY == 1 && NIM_DELETE == 2, "requests");
static_assert(NIF_MESSAGE + NIF_ICON + NIF_TIP == kNotifyFlags, "flags");
static_assert(WM_USER + 1 == TrayCallbackMessage && WM_USER + 2 == TrayRefreshMessage, "messages");

namespace {

const char kTrayWindowClass[] = "VantorTrayWindow";

// The record holds window and icon handles at 32 bits. Such handles have
// only 32 significant bits in 64-bit Windows too, where 32-bit programs
// share them, and widen again by sign extension.
template <class Handle>
Handle Widened(uint32_t handle) {
  return reinterpret_cast<Handle>(static_cast<intptr_t>(static_cast<int32_t>(handle)));
}

struct ShellNotifyIcon : NotifyShell {
  void NotifyIcon(NotifyRequest request, const NotifyRecord& record) override {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = Widened<HWND>(record.hWnd);
    data.uID = record.uID;
    data.uFlags = record.uFlags;
    data.uCallbackMessage = record.uCallbackMessage;
    data.hIcon = Widened<HICON>(record.hIcon);
    std::memcpy(data.szTip, record.szTip, sizeof(record.szTip));
    (void)Shell_NotifyIconA(static_cast<DWORD>(request), &data);  // the answer is never examined
  }
};

ShellNotifyIcon systemShell;

// Broadcast by the shell when it starts again.
UINT TaskbarCreatedMessage() {
  // The number is assigned at run time and is the same for every program that registers this name,
  // so it can't be a compile-time constant. It is asked for once and then kept.
  static const UINT message = RegisterWindowMessageA("TaskbarCreated");
  return message;
}

LRESULT CALLBACK TrayWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* tray = reinterpret_cast<TTrayIcon*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages already arrive while CreateWindowExA runs, before the constructor has stored the
  // pointer, and again during DestroyWindow, after the destructor has cleared it.
  if (!tray) return DefWindowProcA(window, msg, wParam, lParam);
  ui::Message message{msg, wParam, lParam, 0};
  ui::Guarded([&] { tray->HandleTrayMessage(message); });
  return message.result;
}

HWND CreateTrayWindow() {
  HINSTANCE instance = ui::Application::Instance().ModuleInstance();
  // The static's initializer runs on the first call only, so later icons share the class;
  // registering the same name again would fail.
  static const bool registered = [instance] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &TrayWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kTrayWindowClass;
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
  // Top-level rather than message-only: only top-level windows hear the
  // shell's broadcast when it starts again.
  return CreateWindowExA(WS_EX_TOOLWINDOW, kTrayWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                         nullptr);
}

}  // namespace

TTrayIcon::TTrayIcon(ui::Component* owner) : ui::Component(owner), logic_(*this, systemShell) {
  messageWindow_ = CreateTrayWindow();
  SetWindowLongPtrA(messageWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTrayIcon::~TTrayIcon() {
  // The order matters: the icon goes while its window still exists, then the pointer is cleared,
  // so that the messages DestroyWindow sends don't reach an object being destroyed.
  if (logic_.Shown()) logic_.RemoveFromTray();
  SetWindowLongPtrA(messageWindow_, GWLP_USERDATA, 0);
  DestroyWindow(messageWindow_);
}

void TTrayIcon::SetIcon(const ui::Icon* icon) {
  // Passing the component's own icon changes nothing and leaves the tray alone.
  if (icon == &icon_) return;
  icon_.Assign(icon);
  logic_.UpdateTray();
}

void TTrayIcon::SetIconFromResource(HINSTANCE module, const char* name, int dpi) {
  const int side = MulDiv(16, dpi, 96);
  // Loaded unshared at the size wanted, copied, and let go.
  HICON loaded = static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
  ui::Icon picture;
  picture.SetHandle(loaded);
  if (loaded) DestroyIcon(loaded);
  SetIcon(&picture);
}

// The cast drops no bits, because the checks at the top hold handles to 32 bits.
uint32_t TTrayIcon::WindowHandle() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(messageWindow_)); }

uint32_t TTrayIcon::IconHandle() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(icon_.Handle())); }

// Posted rather than sent, so the caller returns first and HandleRefresh runs later, from the
// message loop.
void TTrayIcon::PostRefresh() { PostMessageA(messageWindow_, TrayRefreshMessage, 0, 0); }

void TTrayIcon::HandleTrayMessage(ui::Message& message) {
  if (message.msg == TrayRefreshMessage) {
    logic_.HandleRefresh();
    return;
  }
  if (message.msg == TrayCallbackMessage) {
    // Handlers may switch the icon off; nothing here is touched after them.
    switch (ReportOf(static_cast<uint32_t>(message.lParam))) {
      case TrayReport::Click:
        if (OnClick) OnClick(this);
        break;
      case TrayReport::DoubleClick:
        if (OnDblClick) OnDblClick(this);
        break;
      case TrayReport::RightClick:
        HandleRightClick();
        break;
      case TrayReport::None:
        break;
    }
    return;
  }
  if (message.msg == TaskbarCreatedMessage()) {
    logic_.HandleTaskbarCreated();
    return;
  }
  // Anything not handled above takes its result from the system; the handled messages leave the
  // result at the 0 it was set to in TrayWindowProc.
  message.result = DefWindowProcA(messageWindow_, message.msg, message.wParam, message.lParam);
}

void TTrayIcon::HandleRightClick() {
  POINT cursor{};
  // Read before the menu opens, so that the menu and OnRightClick get the same position even if
  // the pointer moves meanwhile.
  GetCursorPos(&cursor);
  if (PopupMenu) {
    ui::Application& application = ui::Application::Instance();
    // A notification-area menu closes on Esc and on a click elsewhere only
    // when its (hidden) owner is in front; the message posted after it lets
    // the system finish the switch, or the next menu may close at once.
    HWND owner = application.MainForm() ? application.MainForm()->Handle() : messageWindow_;
    SetForegroundWindow(owner);
    application.ProcessMessages();
    PopupMenu->Popup(owner, cursor.x, cursor.y);
    PostMessageA(owner, WM_NULL, 0, 0);
  }
  if (OnRightClick) OnRightClick(this, ui::MouseButton::Right, 0, cursor.x, cursor.y);
}
