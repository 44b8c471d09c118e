#include "ui/ListView.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "ui/Application.h"

namespace ui {

WNDPROC ListView::listClassProc_ = nullptr;

ListView::ListView(Component* owner, Control* parent, const Initial& initial) : Control(owner, parent) {
  CreateHandle(WC_LISTVIEWA, WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
               initial);
  SendMessageA(handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  // The list's client width changes without a move of ours when its
  // vertical scroll bar comes or goes: the fitted column follows it. The
  // window procedure is replaced directly: the common controls' own
  // subclassing looks its data up by window property on every message,
  // which costs a refresh several times over under the emulator.
  listClassProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListView::ListProc)));
  if (!listClassProc_) throw std::runtime_error("cannot watch the list's size");
}

// The window may be gone already; then only the records are left to free.
ListView::~ListView() {
  // The window goes first, so that its last notifications still find the rows' records.
  if (handle_ && IsWindow(handle_)) {
    // From here on messages bypass ListProc, so a late size message cannot refit a column during
    // destruction.
    SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listClassProc_));
    SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
  handle_ = nullptr;
  for (RowRecord* record : records_) delete record;
}

void ListView::AddColumn(const std::string& caption, int width, ColumnAlign alignment) {
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = alignment == ColumnAlign::Right    ? LVCFMT_RIGHT
               : alignment == ColumnAlign::Center ? LVCFMT_CENTER
                                                  : LVCFMT_LEFT;
  column.cx = width < 0 ? Scaled(50) : Scaled(width);
  column.pszText = const_cast<char*>(caption.c_str());
  int position = Header_GetItemCount(ListView_GetHeader(handle_));
  SendMessageA(handle_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&column));
  if (width < 0) {
    fittedColumn_ = position;
    fittedWidth_ = width;
    SendMessageA(handle_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(position), MAKELPARAM(width, 0));
  }
}

void ListView::FillLastColumn() {
  const int columns = Header_GetItemCount(ListView_GetHeader(handle_));
  if (columns == 0) return;
  char heading[256] = {};
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT;
  column.pszText = heading;
  column.cchTextMax = sizeof heading;
  SendMessageA(handle_, LVM_GETCOLUMNA, static_cast<WPARAM>(columns - 1), reinterpret_cast<LPARAM>(&column));
  fittedColumn_ = columns - 1;
  // The heading's text and the header's margins of three edges on either side.
  fillingFrom_ = static_cast<int>(SendMessageA(handle_, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(heading))) +
                 6 * GetSystemMetrics(SM_CXEDGE);
  FitColumn();
}

void ListView::FitColumn() {
  // A list not yet given a size is fitted when it gets one: its size message does it.
  RECT client;
  if (fittedColumn_ < 0 || !GetClientRect(handle_, &client) || client.right == 0) return;
  if (fillingFrom_ < 0) {
    SendMessageA(handle_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(fittedColumn_), MAKELPARAM(fittedWidth_, 0));
    return;
  }
  // Filled here rather than with the platform's automatic width, so that
  // the column stops at its heading's width and a narrow list then scrolls
  // sideways, and so that it follows a vertical scroll bar leaving after a
  // rebuild, which the automatic width did not.
  int others = 0;
  for (int i = 0; i < fittedColumn_; ++i)
    others += static_cast<int>(SendMessageA(handle_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
  const int width = std::max(fillingFrom_, static_cast<int>(client.right) - others);
  if (SendMessageA(handle_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(fittedColumn_), 0) != width)
    SendMessageA(handle_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(fittedColumn_), MAKELPARAM(width, 0));
}

LRESULT CALLBACK ListView::ListProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The list handles the message first, so that a size change is complete before FitColumn
  // measures the client area.
  LRESULT result = CallWindowProcA(listClassProc_, window, msg, wParam, lParam);
  if (msg == WM_SIZE)
    if (auto* list = dynamic_cast<ListView*>(Control::FromHandle(window))) list->FitColumn();
  return result;
}

int ListView::HeadingsAndRowHeight() const {
  RECT header{};
  GetWindowRect(ListView_GetHeader(handle_), &header);
  // One row, whether or not the platform counts the headings in.
  auto viewHeight = [this](int rows) {
    return static_cast<int>(HIWORD(SendMessageA(handle_, LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(rows),
                                                MAKELPARAM(static_cast<WORD>(-1), static_cast<WORD>(-1)))));
  };
  const int row = viewHeight(2) - viewHeight(1);
  return Unscaled((header.bottom - header.top) + row + 2 * GetSystemMetrics(SM_CYEDGE) +
                  GetSystemMetrics(SM_CYHSCROLL));
}

void ListView::ChangeScale(int oldDpi, int newDpi) {
  const int columns = Header_GetItemCount(ListView_GetHeader(handle_));
  std::vector<int> widths;
  for (int i = 0; i < columns; ++i)
    widths.push_back(static_cast<int>(SendMessageA(handle_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)));
  Control::ChangeScale(oldDpi, newDpi);
  for (int i = 0; i < columns; ++i)
    if (i != fittedColumn_)
      SendMessageA(handle_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i),
                   MAKELPARAM(MulDiv(widths[i], newDpi, oldDpi), 0));
  // The filling column's least width is its heading's, in the new font.
  if (fillingFrom_ >= 0)
    FillLastColumn();
  else
    FitColumn();
}

ListColumn ListView::Column(int position) const {
  LVCOLUMNA column{};
  column.mask = LVCF_FMT;
  SendMessageA(handle_, LVM_GETCOLUMNA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&column));
  // The format can carry other flags beside the alignment, so they are masked off. A position with
  // no column leaves the format 0, which reads as Left.
  int format = column.fmt & LVCFMT_JUSTIFYMASK;
  return {position, format == LVCFMT_RIGHT    ? ColumnAlign::Right
                    : format == LVCFMT_CENTER ? ColumnAlign::Center
                                              : ColumnAlign::Left};
}

int ListView::Count() const { return static_cast<int>(SendMessageA(handle_, LVM_GETITEMCOUNT, 0, 0)); }

ListItem ListView::Add() {
  // The pointer owns the record until the list has accepted the row; a failed insertion frees it
  // and returns an empty item.
  auto record = std::make_unique<RowRecord>();
  record->sourcePosition = Count();
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = Count();
  item.pszText = const_cast<char*>("");
  item.lParam = reinterpret_cast<LPARAM>(record.get());
  int index = static_cast<int>(SendMessageA(handle_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (index < 0) return ListItem();
  // The vector holds pointers because the rows keep the records' addresses: its growth must not
  // move them.
  records_.push_back(record.release());
  return ListItem(this, index);
}

void ListView::Clear() {
  // Rows first, while the records they point at still exist.
  SendMessageA(handle_, LVM_DELETEALLITEMS, 0, 0);
  for (RowRecord* record : records_) delete record;
  records_.clear();
  // The scroll bar may leave without a change of size being reported.
  FitColumn();
}

int ListView::SelectedCount() const { return static_cast<int>(SendMessageA(handle_, LVM_GETSELECTEDCOUNT, 0, 0)); }

ListItem ListView::NextWith(UINT mark) {
  int index = static_cast<int>(SendMessageA(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), mark));
  return index < 0 ? ListItem() : ListItem(this, index);
}

ListItem ListView::Selected() { return NextWith(LVNI_SELECTED); }

ListItem ListView::Focused() { return NextWith(LVNI_FOCUSED); }

int ListView::TopIndex() const { return static_cast<int>(SendMessageA(handle_, LVM_GETTOPINDEX, 0, 0)); }

int ListView::CountPerPage() const { return static_cast<int>(SendMessageA(handle_, LVM_GETCOUNTPERPAGE, 0, 0)); }

HWND ListView::Header() const { return ListView_GetHeader(handle_); }

// Compares whole captions of the first column, from the top: "ab" does not find "abc".
ListItem ListView::FindCaption(const std::string& caption) {
  LVFINDINFOA find{};
  find.flags = LVFI_STRING;
  find.psz = caption.c_str();
  int index =
      static_cast<int>(SendMessageA(handle_, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  return index < 0 ? ListItem() : ListItem(this, index);
}

// Null for an index with no row; the item methods then read defaults and ignore writes.
ListView::RowRecord* ListView::Record(int index) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  if (!SendMessageA(handle_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<RowRecord*>(item.lParam);
}

int CALLBACK ListView::SortCallback(LPARAM first, LPARAM second, LPARAM self) {
  auto* view = reinterpret_cast<ListView*>(self);
  int result = 0;
  Guarded([&] {
    const auto* a = reinterpret_cast<RowRecord*>(first);
    const auto* b = reinterpret_cast<RowRecord*>(second);
    result = (*view->sortCompare_)(a->sortPosition, b->sortPosition);
    // Equal rows with source positions 2 and 5 give -1, so 2 comes first; the same position gives
    // 0.
    if (result == 0) result = a->sourcePosition < b->sourcePosition ? -1 : a->sourcePosition > b->sourcePosition;
  });
  return result;
}

// An item held across the call keeps its index, so it may name another row afterwards.
void ListView::SortRows(const std::function<int(int, int)>& compare) {
  const int count = Count();
  // Indexes shift while the list sorts, so each record notes its row's place beforehand, and the
  // callback hands those places to `compare`.
  for (int i = 0; i < count; ++i)
    if (RowRecord* record = Record(i)) record->sortPosition = i;
  // The message returns only when the sort is done, so a pointer to the caller's function is
  // enough, and it is cleared before that function can go away.
  sortCompare_ = &compare;
  SendMessageA(handle_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&SortCallback));
  sortCompare_ = nullptr;
}

// Rows with source positions 2, 0, 1 give 1, 2, 0. Source positions need not be contiguous, and
// rows sharing one come in row order.
std::vector<int> ListView::RowsInSourceOrder() const {
  std::vector<std::pair<int, int>> places;  // source position, row
  const int count = Count();
  for (int i = 0; i < count; ++i)
    if (const RowRecord* record = Record(i)) places.emplace_back(record->sourcePosition, i);
  std::sort(places.begin(), places.end());
  std::vector<int> rows;
  for (const auto& place : places) rows.push_back(place.second);
  return rows;
}

bool ListView::HandleNotify(NMHDR* header, LRESULT& result) {
  result = 0;
  if (header->code == LVN_ITEMCHANGED) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // A negative index stands for no single row, so no event is raised for it.
    if (change->iItem < 0 || !OnChange) return true;
    // One notification raises one event at most: state goes before text, and text before image.
    if (change->uChanged & LVIF_STATE)
      OnChange(this, ListItem(this, change->iItem), ItemChange::State);
    else if (change->uChanged & LVIF_TEXT)
      OnChange(this, ListItem(this, change->iItem), ItemChange::Text);
    else if (change->uChanged & LVIF_IMAGE)
      OnChange(this, ListItem(this, change->iItem), ItemChange::Image);
    return true;
  }
  if (header->code == LVN_DELETEALLITEMS) {
    // No notification for each row: nothing of ours waits for them.
    result = TRUE;
    return true;
  }
  if (header->code == LVN_COLUMNCLICK) {
    auto* click = reinterpret_cast<NMLISTVIEW*>(header);
    if (OnColumnClick) OnColumnClick(this, Column(click->iSubItem));
    return true;
  }
  return false;
}

// Position -1 becomes the list's sub-item 0, the caption, and passes the count check even in a row
// without sub-items.
std::string ListItem::Caption() const { return SubItem(-1); }

void ListItem::SetCaption(const std::string& caption) { SetText(0, caption); }

// In wide characters, through the program's own conversion: the emulator's
// list view writes past its memory when it converts a single-byte text
// that ends inside a UTF-8 character.
void ListItem::SetText(int column, const std::string& text) const {
  std::wstring wide = WideText(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = &wide[0];
  SendMessageW(view_->Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item));
}

uint32_t ListItem::Data() const {
  auto* record = view_->Record(index_);
  return record ? record->data : 0;
}

void ListItem::SetData(uint32_t data) {
  if (auto* record = view_->Record(index_)) record->data = data;
}

int ListItem::SubItemCount() const {
  auto* record = view_->Record(index_);
  return record ? record->subItems : 0;
}

std::string ListItem::SubItem(int position) const {
  if (position >= SubItemCount()) return std::string();
  // Read in wide characters: a single-byte text cut to the buffer may end a
  // few bytes short of it, at a whole UTF-8 character, and look whole.
  std::wstring text(256, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = position + 1;
    item.pszText = &text[0];
    item.cchTextMax = static_cast<int>(text.size());
    int length = static_cast<int>(
        SendMessageW(view_->Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item)));
    if (length < static_cast<int>(text.size()) - 1) {
      text.resize(static_cast<size_t>(std::max(length, 0)));
      return NarrowText(text);
    }
    text.resize(text.size() * 2);
  }
}

void ListItem::AddSubItem(const std::string& text) {
  auto* record = view_->Record(index_);
  if (!record) return;
  SetText(record->subItems + 1, text);
  ++record->subItems;
}

bool ListItem::HasMark(UINT mark) const {
  return (SendMessageA(view_->Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index_), mark) & mark) != 0;
}

void ListItem::SetMark(UINT mark, bool on) {
  LVITEMA item{};
  item.stateMask = mark;
  item.state = on ? mark : 0;
  SendMessageA(view_->Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item));
}

bool ListItem::Selected() const { return HasMark(LVIS_SELECTED); }

void ListItem::SetSelected(bool selected) { SetMark(LVIS_SELECTED, selected); }

bool ListItem::Focused() const { return HasMark(LVIS_FOCUSED); }

void ListItem::SetFocused(bool focused) { SetMark(LVIS_FOCUSED, focused); }

RECT ListItem::Bounds() const {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  if (!SendMessageA(view_->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&bounds)))
    return RECT{};
  return bounds;
}

int ListItem::SourcePosition() const {
  auto* record = view_->Record(index_);
  return record ? record->sourcePosition : index_;
}

void ListItem::SetSourcePosition(int position) {
  if (auto* record = view_->Record(index_)) record->sourcePosition = position;
}

}  // namespace ui
