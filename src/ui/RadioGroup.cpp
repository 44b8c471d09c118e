#include "ui/RadioGroup.h"

#include <algorithm>

#include "ui/WindowClasses.h"

namespace ui {

RadioGroup::RadioGroup(Component* owner, Control* parent) : Container(owner, parent) {
  // Not clipping its children: the items draw only their mark and text, over the
  // background the group has painted.
  CreateHandle(kGroupClass, WS_VISIBLE, WS_EX_CONTROLPARENT, "");
  // The frame comes first, for the keyboard as on the screen: it ends the
  // group of the radio items before it, and its caption's accelerator leads
  // to the first item after it. It draws only its edge and caption, so the
  // items need not clip it out, nor it them.
  frame_ = CreatePart("BUTTON", WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_GROUPBOX, handle_);
}

HWND RadioGroup::CaptionWindow() const { return frame_; }

void RadioGroup::SetItems(const std::vector<std::string>& items) {
  for (HWND item : items_) DestroyWindow(item);
  items_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    DWORD style = WS_VISIBLE | BS_RADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    HWND item = CreatePart("BUTTON", style, handle_, items[i]);
    items_.push_back(item);
  }
  itemIndex_ = -1;
  LayoutItems();
}

void RadioGroup::SetColumns(int columns) {
  columns_ = std::max(columns, 1);
  LayoutItems();
}

void RadioGroup::PlaceWindow(int left, int top, int width, int height) {
  Control::PlaceWindow(left, top, width, height);
  LayoutItems();
}

void RadioGroup::SetFont(const FontSpec& font) {
  Control::SetFont(font);
  HFONT handle = reinterpret_cast<HFONT>(SendMessageA(handle_, WM_GETFONT, 0, 0));
  SendMessageA(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
  for (HWND item : items_) SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
  LayoutItems();
}

void RadioGroup::LayoutItems() {
  RECT client;
  GetClientRect(handle_, &client);
  SetWindowPos(frame_, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  if (items_.empty()) return;
  // The caption's height is taken off the top; items fill the columns top to bottom.
  HDC dc = GetDC(handle_);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(handle_, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(handle_, dc);
  const int count = static_cast<int>(items_.size());
  const int perColumn = (count + columns_ - 1) / columns_;
  const int top = metrics.tmHeight;
  const int columnWidth = std::max(static_cast<int>(client.right - 10) / columns_, 0);
  const int rowHeight = std::max(static_cast<int>(client.bottom - top - 2) / std::max(perColumn, 1), 0);
  for (int i = 0; i < count; ++i) {
    int column = i / perColumn;
    int row = i % perColumn;
    SetWindowPos(items_[i], nullptr, 8 + column * columnWidth, top + row * rowHeight, columnWidth - 2, rowHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void RadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  for (int i = 0; i < Count(); ++i) SendMessageA(items_[i], BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
  // Checking a radio button moves the tab stop to it and unchecking takes it
  // away; with none chosen the group keeps its stop on the first item, as the
  // platform's own dialogs do, so that Tab and the caption's accelerator
  // still lead into it.
  if (index == -1 && !items_.empty()) {
    const LONG style = GetWindowLongA(items_[0], GWL_STYLE);
    SetWindowLongA(items_[0], GWL_STYLE, style | WS_TABSTOP);
  }
}

void RadioGroup::ClickItem(int index) {
  if (index == itemIndex_ || index < 0 || index >= Count()) return;
  SetItemIndex(index);
  Click();
}

bool RadioGroup::HandleCommand(HWND source, WORD code) {
  if (code != BN_CLICKED) return false;
  auto found = std::find(items_.begin(), items_.end(), source);
  if (found == items_.end()) return false;
  ClickItem(static_cast<int>(found - items_.begin()));
  return true;
}

}  // namespace ui
