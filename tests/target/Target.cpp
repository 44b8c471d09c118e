// VantorTarget.exe: the process the tests act on.
//
//   VantorTarget.exe [--unicode] [--no-window | --hidden | --two | --hung | --notepad] title words...
//
// Opens one top-level window titled with the rest of its command line and
// runs a message loop. --no-window creates no window and only waits;
// --hidden creates the window but never shows it; --two first creates a
// hidden auxiliary top-level window, then the visible titled one; --hung
// shows its window and, once it has waited for input, stops handling
// messages; --notepad fills the window with a multi-line edit and pastes
// the clipboard into it on WM_COMMAND 770, as Notepad's Paste does. Any
// target stops handling messages when kStopAnswering (WM_APP) is posted to
// its titled window. --unicode makes its windows wide-character ones, as
// Notepad's and most programs' are, so that a title or text in any script
// stays whole in them whatever this program's code page.
// It ends by itself after two minutes so a leaked target cannot hang a run.
#include <windows.h>

#include <string>

namespace {

const char kClassName[] = "VantorTarget";
const char kAuxiliaryTitle[] = "VantorTarget auxiliary";
const UINT kLifetimeMs = 120 * 1000;
const UINT_PTR kLifetimeTimer = 1;
// Exit code when the lifetime runs out, so a test can tell it from a close.
const UINT kTimedOutExitCode = 3;
const UINT kStopAnswering = WM_APP;
// Long enough for the first wait for input, which the starting test waits for.
const UINT kHangDelayMs = 200;
const WORD kNotepadPaste = 770;

HWND titledWindow = nullptr;
HWND pasteEdit = nullptr;

LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (pasteEdit && window == titledWindow && LOWORD(wParam) == kNotepadPaste && lParam == 0)
        SendMessageA(pasteEdit, WM_PASTE, 0, 0);
      return 0;
    case WM_SIZE:
      if (pasteEdit && window == titledWindow) MoveWindow(pasteEdit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_DESTROY:
      if (window == titledWindow) PostQuitMessage(0);
      return 0;
    default:
      return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                     : DefWindowProcA(window, message, wParam, lParam);
  }
}

// The command line after the program name, which may be quoted.
const char* SkipProgramName(const char* line) {
  if (*line == '"') {
    ++line;
    while (*line && *line != '"') ++line;
    if (*line == '"') ++line;
  } else {
    while (*line && *line != ' ' && *line != '\t') ++line;
  }
  return line;
}

const char* SkipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

// Takes the option at the front of text when it is there.
bool TakeOption(const char*& text, const char* option) {
  const std::string::size_type length = static_cast<std::string::size_type>(lstrlenA(option));
  if (std::string(text).compare(0, length, option) != 0) return false;
  const char after = text[length];
  if (after != '\0' && after != ' ' && after != '\t') return false;
  text = SkipBlanks(text + length);
  return true;
}

// One pair of enclosing double quotes is dropped: "My title" -> My title.
std::string Unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

bool unicode = false;

std::wstring Wide(const char* text) {
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0)), L'\0');
  if (!wide.empty()) MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], static_cast<int>(wide.size()));
  return wide;
}

HWND CreateWindowOfClass(const char* className, const char* title, DWORD style, HWND parent, HINSTANCE instance) {
  const int x = parent ? 0 : CW_USEDEFAULT, width = parent ? 0 : 320, height = parent ? 0 : 200;
  if (unicode)
    return CreateWindowExW(0, Wide(className).c_str(), Wide(title).c_str(), style, x, x, width, height, parent, nullptr,
                           instance, nullptr);
  return CreateWindowExA(0, className, title, style, x, x, width, height, parent, nullptr, instance, nullptr);
}

HWND CreateTopLevel(HINSTANCE instance, const char* title) {
  return CreateWindowOfClass(kClassName, title, WS_OVERLAPPEDWINDOW, nullptr, instance);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  const char* rest = SkipBlanks(SkipProgramName(GetCommandLineA()));
  bool noWindow = false;
  bool hidden = false;
  bool two = false;
  bool hung = false;
  bool notepad = false;
  unicode = TakeOption(rest, "--unicode");
  for (;;) {
    if (TakeOption(rest, "--no-window"))
      noWindow = true;
    else if (TakeOption(rest, "--hidden"))
      hidden = true;
    else if (TakeOption(rest, "--two"))
      two = true;
    else if (TakeOption(rest, "--hung"))
      hung = true;
    else if (TakeOption(rest, "--notepad"))
      notepad = true;
    else
      break;
  }
  const std::string title = Unquoted(rest);

  // A thread timer: it needs no window, so --no-window ends on time too.
  const UINT_PTR lifetime = SetTimer(nullptr, kLifetimeTimer, kLifetimeMs, nullptr);

  if (!noWindow) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = TargetWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (unicode) {
      const std::wstring className = Wide(kClassName);
      WNDCLASSW wideClass = {};
      wideClass.lpfnWndProc = TargetWindowProc;
      wideClass.hInstance = instance;
      wideClass.hCursor = windowClass.hCursor;
      wideClass.hbrBackground = windowClass.hbrBackground;
      wideClass.lpszClassName = className.c_str();
      if (!RegisterClassW(&wideClass)) return 1;
    } else if (!RegisterClassA(&windowClass)) {
      return 1;
    }

    // Which of the two comes first in EnumWindows is the platform's
    // choice (z-order); tests must not assume either.
    if (two && !CreateTopLevel(instance, kAuxiliaryTitle)) return 1;
    titledWindow = CreateTopLevel(instance, title.c_str());
    if (!titledWindow) return 1;
    if (notepad) {
      pasteEdit = CreateWindowOfClass("EDIT", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                                      titledWindow, instance);
      if (!pasteEdit) return 1;
    }
    if (!hidden) {
      ShowWindow(titledWindow, showCommand == SW_HIDE ? SW_SHOWNORMAL : showCommand);
      UpdateWindow(titledWindow);
    }
  }

  // A thread timer comes only when the queue is empty, so the target has
  // been idle before it stops.
  const UINT_PTR hang = hung ? SetTimer(nullptr, 0, kHangDelayMs, nullptr) : 0;

  MSG message;
  while ((unicode ? GetMessageW(&message, nullptr, 0, 0) : GetMessageA(&message, nullptr, 0, 0)) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == lifetime) return kTimedOutExitCode;
    const bool hangNow = message.message == WM_TIMER && message.hwnd == nullptr && hang && message.wParam == hang;
    if (hangNow || (message.message == kStopAnswering && message.hwnd == titledWindow && titledWindow)) {
      // Handles nothing more, and still ends by itself.
      Sleep(kLifetimeMs);
      return kTimedOutExitCode;
    }
    TranslateMessage(&message);
    if (unicode)
      DispatchMessageW(&message);
    else
      DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
