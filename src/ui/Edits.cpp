#include "ui/Edits.h"

#include <commctrl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "ui/Application.h"

namespace ui {

Edit::Edit(Component* owner, Control* parent) : Edit(owner, parent, ES_AUTOHSCROLL) {}

Edit::Edit(Component* owner, Control* parent, DWORD style, const Initial& initial) : Control(owner, parent) {
  CreateHandle("EDIT", WS_VISIBLE | WS_TABSTOP | style, WS_EX_CLIENTEDGE, initial);
}

void Edit::SetMaxLength(int length) { SendMessageA(handle_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0); }

bool Edit::HandleCommand(HWND, WORD code) {
  if (code == EN_CHANGE) {
    if (OnChange) OnChange(this);
    return true;
  }
  if (code == EN_KILLFOCUS) {
    if (OnExit) OnExit(this);
    return true;
  }
  return false;
}

Memo::Memo(Component* owner, Control* parent, LineWrap wrap)
    : Edit(owner, parent,
           WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
               (wrap == LineWrap::None ? WS_HSCROLL | ES_AUTOHSCROLL : 0)) {}

void Memo::SelectAll() { SendMessageA(handle_, EM_SETSEL, 0, -1); }

void Memo::CopyToClipboard() { SendMessageA(handle_, WM_COPY, 0, 0); }

namespace {

// Digits with at most one sign in front; empty while the user is still typing.
bool IsNumberText(const std::string& text) {
  // The search starts behind one leading sign, so "-12" passes and "1-2" fails; "" and "-" pass
  // because nothing is left to object to.
  size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  return text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Empty when the clipboard cannot be opened or has no text. Once opened it must be closed again,
// or other programs could not use it.
std::string ClipboardText(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* chars = static_cast<const char*>(GlobalLock(data))) {
      // Copied while the memory is locked; the handle belongs to the clipboard and is not freed
      // here.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

WNDPROC SpinEdit::editClassProc_ = nullptr;

namespace {

// With a scroll bar 17 wide, a box of 50 gives 17, a box of 10 gives 10 and a negative width gives
// 0.
int ArrowWidth(int width) { return std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(width, 0)); }

}  // namespace

SpinEdit::SpinEdit(Component* owner, Control* parent) : SpinEdit(owner, parent, Initial{"0"}) {}

SpinEdit::SpinEdit(Component* owner, Control* parent, const Initial& design)
    : Edit(owner, parent, ES_AUTOHSCROLL, design) {
  // The box's bounds in pixels; the edit is placed in whole pixels beside
  // the arrows, whatever the rounding of the design's.
  const Initial initial{design.caption,       Scaled(design.left),   Scaled(design.top),
                        Scaled(design.width), Scaled(design.height), design.font};
  const int arrowWidth = ArrowWidth(initial.width);
  Control::PlaceWindow(initial.left, initial.top, initial.width - arrowWidth, initial.height);
  // The edit is subclassed to see the characters and pastes before the edit takes them.
  editClassProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpinEdit::EditProc)));
  arrows_ = CreatePart(UPDOWN_CLASSA, WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ARROWKEYS, parent->Handle(),
                       Initial{"", initial.left + initial.width - arrowWidth, initial.top, arrowWidth, initial.height});
  // The arrows may trim their own size as they are made; they get the one asked for.
  RECT arrows;
  GetWindowRect(arrows_, &arrows);
  if (arrows.right - arrows.left != arrowWidth || arrows.bottom - arrows.top != std::max(initial.height, 0))
    PlaceArrows(initial.left, initial.top, initial.width, initial.height);
  SendMessageA(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle_), 0);
  // The arrows never move on their own: each press is turned into a new text here.
  SendMessageA(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(-1000), 1000);
  SendMessageA(arrows_, UDM_SETPOS32, 0, 0);
}

SpinEdit::~SpinEdit() {
  // Messages sent to the window after this no longer pass through EditProc.
  if (handle_ && IsWindow(handle_))
    SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editClassProc_));
  // The arrows are the parent's child, not the edit's: they go with the spin edit.
  if (arrows_ && IsWindow(arrows_)) DestroyWindow(arrows_);
}

// Builds the text as it would be after the insertion: "123" with the 2 selected and "-" typed
// gives "1-3", which is refused.
bool SpinEdit::TakesInsert(const std::string& inserted) const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::string text = Caption();
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  // Keeps both ends inside the text and in order, since substr throws for a start beyond the end.
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
  return IsNumberText(text.substr(0, start) + inserted + text.substr(end));
}

LRESULT CALLBACK SpinEdit::EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = dynamic_cast<SpinEdit*>(FromHandle(window));
  bool refused = false;
  if (self) {
    // Control characters (Backspace, the clipboard's keys) edit as usual.
    Guarded([&] {
      if (msg == WM_CHAR && wParam >= ' ') refused = !self->TakesInsert(std::string(1, static_cast<char>(wParam)));
      if (msg == WM_PASTE) refused = !self->TakesInsert(ClipboardText(window));
    });
  }
  if (refused) {
    MessageBeep(MB_OK);
    return 0;
  }
  return CallWindowProcA(editClassProc_, window, msg, wParam, lParam);
}

// The bounds are those of the whole box, so the base class is given the width without the arrows.
void SpinEdit::PlaceWindow(int left, int top, int width, int height) {
  Control::PlaceWindow(left, top, width - ArrowWidth(width), height);
  PlaceArrows(left, top, width, height);
}

void SpinEdit::ChangeScale(int oldDpi, int newDpi) {
  ScaleFonts(newDpi);
  // The edit and its arrows are placed as one.
  RECT whole = PixelBounds(), arrows;
  GetWindowRect(arrows_, &arrows);
  MapWindowPoints(nullptr, Parent()->Handle(), reinterpret_cast<POINT*>(&arrows), 2);
  UnionRect(&whole, &whole, &arrows);
  auto rescaled = [=](LONG pixels) { return MulDiv(pixels, newDpi, oldDpi); };
  const int left = rescaled(whole.left), top = rescaled(whole.top);
  PlaceWindow(left, top, rescaled(whole.right) - left, rescaled(whole.bottom) - top);
}

void SpinEdit::PlaceArrows(int left, int top, int width, int height) {
  const int arrowWidth = ArrowWidth(width);
  SetWindowPos(arrows_, nullptr, left + width - arrowWidth, top, arrowWidth, std::max(height, 0),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Outer spaces are ignored: " 42 " is 42, while "4x", a lone sign or a number too large for an int
// gives 0.
int SpinEdit::Value() const {
  std::string text = Caption();
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return 0;
  text = text.substr(first, last - first + 1);
  char* end = nullptr;
  // strtol sets errno only on failure, so an old ERANGE would spoil a good number. As long has 32
  // bits on Windows, ERANGE is what reveals an overflow there.
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

void SpinEdit::SetValue(int value) { SetCaption(std::to_string(value)); }

// The minimum must not exceed the maximum, as std::clamp requires. The present text is left alone
// until the next step or loss of focus.
void SpinEdit::SetLimits(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

bool SpinEdit::HandleCommand(HWND source, WORD code) {
  if (code == EN_KILLFOCUS) {
    int value = Value();
    int limited = std::clamp(value, minimum_, maximum_);
    if (limited != value || Caption() != std::to_string(value)) SetValue(limited);
  }
  return Edit::HandleCommand(source, code);
}

bool SpinEdit::HandleNotify(NMHDR* header, LRESULT& result) {
  if (header->hwndFrom != arrows_ || header->code != UDN_DELTAPOS) return false;
  auto* change = reinterpret_cast<NMUPDOWN*>(header);
  // Computed in 64 bits because the step could overflow an int. With limits 0 to 100, 95 and a
  // step of 10 give 105, stored as 100.
  long long next = static_cast<long long>(Value()) + static_cast<long long>(change->iDelta) * increment_;
  SetValue(static_cast<int>(std::clamp<long long>(next, minimum_, maximum_)));
  // A nonzero answer to UDN_DELTAPOS keeps the up-down's own position where it is.
  result = 1;
  return true;
}

}  // namespace ui
