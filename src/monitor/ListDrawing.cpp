#include "monitor/ListDrawing.h"

#include <commctrl.h>

#include <algorithm>

#include "monitor/ListRows.h"

namespace {

HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)); }

}  // namespace

void RepaintWhole(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

VisibleRows::VisibleRows(ui::ListView& list)
    : list_(list),
      count_(list.Count()),
      top_(static_cast<int>(SendMessageA(list.Handle(), LVM_GETTOPINDEX, 0, 0))),
      waiting_(CreateRectRgn(0, 0, 0, 0)),
      headerWaiting_(GetUpdateRect(HeaderOf(list.Handle()), nullptr, FALSE) != FALSE) {
  GetUpdateRgn(list.Handle(), waiting_, FALSE);
  // One more than fit whole: the last row in sight may show only in part.
  const int inSight = static_cast<int>(SendMessageA(list.Handle(), LVM_GETCOUNTPERPAGE, 0, 0)) + 1;
  for (int i = top_; i < std::min(count_, top_ + inSight); ++i) rows_.push_back(Read(i));
}

VisibleRows::~VisibleRows() { DeleteObject(waiting_); }

VisibleRows::Row VisibleRows::Read(int index) {
  Row row;
  row.texts = TextsOf(list_.Item(index));
  row.state = static_cast<UINT>(
      SendMessageA(list_.Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED | LVIS_FOCUSED));
  return row;
}

void VisibleRows::RepaintChanged() {
  const HWND window = list_.Handle();
  // When rows came or went (the scroll bar changes too), or the list now
  // shows other rows from its top, everything in sight is new.
  if (list_.Count() != count_ || SendMessageA(window, LVM_GETTOPINDEX, 0, 0) != top_) {
    RepaintWhole(window);
    return;
  }
  // Drop the whole-list repaint that resuming may have asked for, but keep
  // what was waiting before, then ask only for the rows that differ.
  RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  InvalidateRgn(window, waiting_, TRUE);
  if (headerWaiting_) InvalidateRect(HeaderOf(window), nullptr, TRUE);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int index = top_ + static_cast<int>(i);
    if (Read(index) == rows_[i]) continue;
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    if (SendMessageA(window, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&bounds)))
      InvalidateRect(window, &bounds, TRUE);
  }
}
