#include "ui/Edits.h"

#include <commctrl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace ui {

Edit::Edit(Component* owner, Control* parent) : Edit(owner, parent, ES_AUTOHSCROLL) {}

Edit::Edit(Component* owner, Control* parent, DWORD style) : Control(owner, parent) {
  CreateHandle("EDIT", WS_VISIBLE | WS_TABSTOP | style, WS_EX_CLIENTEDGE, "");
}

void Edit::SetMaxLength(int length) { SendMessageA(handle_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0); }

bool Edit::HandleCommand(HWND, WORD code) {
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange(this);
  return true;
}

Memo::Memo(Component* owner, Control* parent)
    : Edit(owner, parent, WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN) {}

void Memo::SelectAll() { SendMessageA(handle_, EM_SETSEL, 0, -1); }

void Memo::CopyToClipboard() { SendMessageA(handle_, WM_COPY, 0, 0); }

SpinEdit::SpinEdit(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle("EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "0");
  arrows_ = CreatePart(UPDOWN_CLASSA, WS_VISIBLE | UDS_ARROWKEYS, parent->Handle());
  SendMessageA(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle_), 0);
  // The arrows never move on their own: each press is turned into a new text here.
  SendMessageA(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(-1000), 1000);
  SendMessageA(arrows_, UDM_SETPOS32, 0, 0);
}

SpinEdit::~SpinEdit() {
  // The arrows are the parent's child, not the edit's: they go with the spin edit.
  if (arrows_ && IsWindow(arrows_)) DestroyWindow(arrows_);
}

void SpinEdit::PlaceWindow(int left, int top, int width, int height) {
  int arrowWidth = std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(width, 0));
  Control::PlaceWindow(left, top, width - arrowWidth, height);
  SetWindowPos(arrows_, nullptr, left + width - arrowWidth, top, arrowWidth, std::max(height, 0),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int SpinEdit::Value() const {
  std::string text = Caption();
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return 0;
  text = text.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

void SpinEdit::SetValue(int value) { SetCaption(std::to_string(value)); }

void SpinEdit::SetLimits(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void SpinEdit::SetMaxLength(int length) { SendMessageA(handle_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0); }

bool SpinEdit::HandleCommand(HWND, WORD code) {
  if (code == EN_CHANGE) {
    if (OnChange) OnChange(this);
    return true;
  }
  if (code == EN_KILLFOCUS) {
    int value = Value();
    int limited = std::clamp(value, minimum_, maximum_);
    if (limited != value || Caption() != std::to_string(value)) SetValue(limited);
    return true;
  }
  return false;
}

bool SpinEdit::HandleNotify(NMHDR* header, LRESULT& result) {
  if (header->hwndFrom != arrows_ || header->code != UDN_DELTAPOS) return false;
  auto* change = reinterpret_cast<NMUPDOWN*>(header);
  long long next = static_cast<long long>(Value()) + static_cast<long long>(change->iDelta) * increment_;
  SetValue(static_cast<int>(std::clamp<long long>(next, minimum_, maximum_)));
  result = 1;
  return true;
}

}  // namespace ui
