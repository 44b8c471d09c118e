#include "ui/ListBox.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

ListBox::ListBox(Component* owner, Control* parent, ListSelection selection, int columns)
    : Control(owner, parent), multiple_(selection == ListSelection::Multiple), columns_(std::max(columns, 0)) {
  // A tab in an item moves to the next stop instead of showing as a box.
  DWORD style = WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS;
  style |= multiple_ ? LBS_MULTIPLESEL : 0;
  style |= columns_ > 0 ? LBS_MULTICOLUMN | WS_HSCROLL : WS_VSCROLL;
  CreateHandle("LISTBOX", style, WS_EX_CLIENTEDGE);
}

void ListBox::PlaceWindow(int left, int top, int width, int height) {
  Control::PlaceWindow(left, top, width, height);
  FitColumns();
}

void ListBox::FitColumns() {
  if (columns_ == 0) return;
  // The list counts its rows in the height its scroll bar leaves, so a bar
  // once shown keeps itself: hidden here, it comes back only when the
  // columns do not fit the full height.
  ShowScrollBar(handle_, SB_HORZ, FALSE);
  RECT client;
  GetClientRect(handle_, &client);
  // The division rounds down, so the columns together never exceed the client width: 400 over 3
  // gives 133 each. The lower bound of 1 covers a list narrower than its column count.
  SendMessageA(handle_, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max<int>(client.right / columns_, 1)), 0);
}

int ListBox::Count() const { return static_cast<int>(SendMessageA(handle_, LB_GETCOUNT, 0, 0)); }

// A list of wide texts (the common controls' of version 6) asked for an item
// in single bytes answers under Wine through a stack buffer of 512 wide
// characters, which a longer item overruns. Lists of either kind answer wide
// messages themselves, so the items go in and out in wide characters.
std::string ListBox::Item(int index) const {
  const auto at = static_cast<WPARAM>(index);
  const LRESULT length = SendMessageW(handle_, LB_GETTEXTLEN, at, 0);
  if (length == LB_ERR) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(handle_, LB_GETTEXT, at, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(std::min(copied, length)));
  return NarrowText(text);
}

int ListBox::Add(const std::string& text) {
  const std::wstring wide = WideText(text);
  LRESULT index = SendMessageW(handle_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  if (index < 0) throw std::runtime_error("Cannot add an item to the list");
  return static_cast<int>(index);
}

void ListBox::SetItem(int index, const std::string& text) {
  if (index < 0 || index >= Count()) throw std::out_of_range("No item " + std::to_string(index) + " in the list");
  const bool selected = Selected(index);
  const int focus = ItemIndex();
  SendMessageA(handle_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  const std::wstring wide = WideText(text);
  if (SendMessageW(handle_, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide.c_str())) < 0)
    throw std::runtime_error("Cannot add an item to the list");
  if (selected) SetSelected(index, true);
  if (multiple_ && focus >= 0) SendMessageA(handle_, LB_SETCARETINDEX, static_cast<WPARAM>(focus), FALSE);
}

void ListBox::Delete(int index) { SendMessageA(handle_, LB_DELETESTRING, static_cast<WPARAM>(index), 0); }

void ListBox::Clear() { SendMessageA(handle_, LB_RESETCONTENT, 0, 0); }

void ListBox::SetItems(const std::vector<std::string>& items) {
  DrawingSuspended suspended(*this);
  Clear();
  // The items are kept in wide characters.
  size_t bytes = 0;
  for (const std::string& item : items) bytes += (item.size() + 1) * sizeof(wchar_t);
  SendMessageW(handle_, LB_INITSTORAGE, items.size(), static_cast<LPARAM>(bytes));
  for (const std::string& item : items) Add(item);
}

int ListBox::ItemIndex() const {
  LRESULT index = SendMessageA(handle_, multiple_ ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0);
  // The count check also makes an empty list give -1, whatever caret it reports.
  return index < 0 || index >= Count() ? -1 : static_cast<int>(index);
}

void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (multiple_) {
    if (index >= 0) SendMessageA(handle_, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    return;
  }
  SendMessageA(handle_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool ListBox::Selected(int index) const { return SendMessageA(handle_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0; }

void ListBox::SetSelected(int index, bool selected) {
  // This also keeps -1 from LB_SETSEL, which would take it as all items.
  if (index < 0 || index >= Count()) return;
  if (multiple_)
    SendMessageA(handle_, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
  else if (selected)
    SetItemIndex(index);
  else if (ItemIndex() == index)
    SetItemIndex(-1);
}

int ListBox::ItemHeight() const { return Unscaled(static_cast<int>(SendMessageA(handle_, LB_GETITEMHEIGHT, 0, 0))); }

void ListBox::SetItemHeight(int height) {
  SendMessageA(handle_, LB_SETITEMHEIGHT, 0, MAKELPARAM(std::clamp(Scaled(height), 1, 255), 0));
  FitColumns();
  InvalidateRect(handle_, nullptr, TRUE);
}

void ListBox::ChangeScale(int oldDpi, int newDpi) {
  // The new font sets the height of the font's own rows: a height given
  // before is taken at the new scale after it.
  const int rowHeight = static_cast<int>(SendMessageA(handle_, LB_GETITEMHEIGHT, 0, 0));
  Control::ChangeScale(oldDpi, newDpi);
  SendMessageA(handle_, LB_SETITEMHEIGHT, 0, MAKELPARAM(std::clamp(MulDiv(rowHeight, newDpi, oldDpi), 1, 255), 0));
  FitColumns();
  InvalidateRect(handle_, nullptr, TRUE);
}

bool ListBox::HandleCommand(HWND, WORD code) {
  // The system sends this code for the user's changes, not for LB_SETCURSEL or LB_SETSEL, so
  // SetItemIndex raises no Click.
  if (code != LBN_SELCHANGE) return false;
  Click();
  return true;
}

}  // namespace ui
