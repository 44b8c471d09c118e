#include "ui/RadioGroup.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Buttons.h"
#include "ui/WindowClasses.h"

namespace ui {
namespace {

std::string TextOf(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(std::max(GetWindowTextA(window, &text[0], static_cast<int>(text.size())), 0)));
  return text;
}

// The system's group box fills only a pixel around its caption, so the
// caption seems to run into the frame's top edge; this one keeps a gap.
void PaintFrame(HWND frame, HDC dc) {
  RECT client;
  GetClientRect(frame, &client);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(frame, WM_GETFONT, 0, 0)));
  // Asked as the system asks, so the group's colours apply.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(frame), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(frame)));
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  RECT edge = client;
  edge.top += metrics.tmHeight / 2 - 1;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  const std::string caption = TextOf(frame);
  if (!caption.empty()) {
    // The design's 7 and 3 pixels, at the group's scale.
    const Control* group = Control::FromHandle(frame);
    const int left = group ? group->Scaled(7) : 7, gap = group ? group->Scaled(3) : 3;
    RECT text{0, 0, 0, 0};
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
    RECT cleared{left - gap, 0, left + text.right + gap, metrics.tmHeight};
    FillRect(dc, &cleared, brush);
    OffsetRect(&text, left, 0);
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(frame)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
  }
  SelectObject(dc, previous);
}

LRESULT CALLBACK FrameProc(HWND frame, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(frame, &paint);
      PaintFrame(frame, dc);
      EndPaint(frame, &paint);
      return 0;
    }
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_UPDATEUISTATE: {
      // The system draws its own caption at once for these; ours goes over it.
      LRESULT result = DefSubclassProc(frame, msg, wParam, lParam);
      InvalidateRect(frame, nullptr, FALSE);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(frame, &FrameProc, id);
      break;
  }
  return DefSubclassProc(frame, msg, wParam, lParam);
}

// The first item starts the group of items and holds its tab stop.
DWORD ItemStyle(size_t index) { return WS_VISIBLE | BS_RADIOBUTTON | (index == 0 ? WS_GROUP | WS_TABSTOP : 0); }

}  // namespace

RadioGroup::RadioGroup(Component* owner, Control* parent) : Container(owner, parent) {
  // Not clipping its children: the items draw only their mark and text, over the
  // background the group has painted.
  CreateHandle(kGroupClass, WS_VISIBLE, WS_EX_CONTROLPARENT);
  CreateFrame({});
}

RadioGroup::RadioGroup(Component* owner, Control* parent, const Initial& initial, const std::vector<std::string>& items,
                       int columns)
    : Container(owner, parent), columns_(std::max(columns, 1)) {
  CreateHandle(kGroupClass, WS_VISIBLE, WS_EX_CONTROLPARENT,
               Initial{"", initial.left, initial.top, initial.width, initial.height, initial.font});
  RECT client;
  GetClientRect(handle_, &client);
  CreateFrame(Initial{initial.caption, 0, 0, client.right, client.bottom});
  // Measured before they exist, so that each is made at its place.
  const std::vector<RECT> places = ItemPlaces(items);
  for (size_t i = 0; i < items.size(); ++i) {
    const RECT place = i < places.size() ? places[i] : RECT{};
    items_.push_back(
        CreatePart("BUTTON", ItemStyle(i), handle_,
                   Initial{items[i], place.left, place.top, place.right - place.left, place.bottom - place.top}));
  }
}

void RadioGroup::CreateFrame(const Initial& initial) {
  // The frame comes first, for the keyboard as on the screen: it ends the
  // group of the radio items before it, and its caption's accelerator leads
  // to the first item after it. It draws only its edge and caption, so the
  // items need not clip it out, nor it them.
  frame_ = CreatePart("BUTTON", WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_GROUPBOX, handle_, initial);
  SetWindowSubclass(frame_, &FrameProc, 0, 0);
}

HWND RadioGroup::CaptionWindow() const { return frame_; }

void RadioGroup::SetItems(const std::vector<std::string>& items) {
  for (HWND item : items_) DestroyWindow(item);
  items_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    HWND item = CreatePart("BUTTON", ItemStyle(i), handle_, Initial{items[i]});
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
  if (PlacedAt(left, top, width, height)) return;
  Control::PlaceWindow(left, top, width, height);
  LayoutItems();
}

void RadioGroup::SetFont(const FontSpec& font) {
  Control::SetFont(font);
  ShareFontWithItems();
}

void RadioGroup::ShareFontWithItems() {
  HFONT handle = reinterpret_cast<HFONT>(SendMessageA(handle_, WM_GETFONT, 0, 0));
  SendMessageA(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
  for (HWND item : items_) SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
  LayoutItems();
}

void RadioGroup::ChangeScale(int oldDpi, int newDpi) {
  Container::ChangeScale(oldDpi, newDpi);
  ShareFontWithItems();  // now at the new scale
}

void RadioGroup::LayoutItems() {
  RECT client;
  GetClientRect(handle_, &client);
  // Not yet placed: the layout waits for the bounds, as measuring costs.
  if (IsRectEmpty(&client)) return;
  SetWindowPos(frame_, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  std::vector<std::string> texts;
  for (HWND item : items_) texts.push_back(TextOf(item));
  const std::vector<RECT> places = ItemPlaces(texts);
  for (size_t i = 0; i < places.size(); ++i)
    SetWindowPos(items_[i], nullptr, places[i].left, places[i].top, places[i].right - places[i].left,
                 places[i].bottom - places[i].top, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<RECT> RadioGroup::ItemPlaces(const std::vector<std::string>& texts) const {
  RECT client;
  GetClientRect(handle_, &client);
  if (IsRectEmpty(&client) || texts.empty()) return {};
  // The caption's height is taken off the top; items fill the columns top to
  // bottom. The items have the group's font: one device context measures all.
  HDC dc = GetDC(handle_);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(handle_, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int count = static_cast<int>(texts.size());
  std::vector<int> itemWidths;
  for (const std::string& text : texts) itemWidths.push_back(MarkedButtonWidth(dc, text));
  SelectObject(dc, previous);
  ReleaseDC(handle_, dc);
  const int perColumn = (count + columns_ - 1) / columns_;
  const int top = metrics.tmHeight;
  const int rowHeight = std::max(static_cast<int>(client.bottom - top - Scaled(2)) / std::max(perColumn, 1), 0);
  // Equal columns after a margin of 8, as designed, unless an item's mark
  // and caption would not fit (the mark grows with the DPI): then the margin
  // shrinks, down to 4 beside the frame's edge, each column gets what its
  // widest item needs and the rest is shared out.
  const int margin = Scaled(8), least = Scaled(4), edge = Scaled(2);
  int left = margin;
  int available = std::max(static_cast<int>(client.right) - left - edge, 0);
  std::vector<int> widths(columns_, available / columns_);
  std::vector<int> needs(columns_, 0);
  bool fits = true;
  for (int i = 0; i < count; ++i) {
    int& need = needs[i / perColumn];
    need = std::max(need, itemWidths[i]);
    fits = fits && need + edge <= widths[i / perColumn];
  }
  if (!fits) {
    int total = 0;
    for (int need : needs) total += need;
    left = std::clamp(margin - (total - available), least, margin);
    const int spare = static_cast<int>(client.right) - left - edge - total;
    for (int column = 0; column < columns_; ++column) widths[column] = needs[column] + std::max(spare, 0) / columns_;
  }
  std::vector<RECT> places(texts.size());
  for (int column = 0; column < columns_; ++column) {
    const int gap = fits ? edge : 0;
    for (int row = 0; row < perColumn && column * perColumn + row < count; ++row) {
      const int itemTop = top + row * rowHeight;
      places[column * perColumn + row] = RECT{left, itemTop, left + widths[column] - gap, itemTop + rowHeight};
    }
    left += widths[column];
  }
  return places;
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
