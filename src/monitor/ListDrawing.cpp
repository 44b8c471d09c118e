#include "monitor/ListDrawing.h"

#include <algorithm>

#include "monitor/ListRows.h"

VisibleRows::VisibleRows(ui::ListView& list)
    : list_(list),
      count_(list.Count()),
      top_(list.TopIndex()),
      waiting_(CreateRectRgn(0, 0, 0, 0)),
      headerWaiting_(GetUpdateRect(list.Header(), nullptr, FALSE) != FALSE) {
  GetUpdateRgn(list.Handle(), waiting_, FALSE);
  // One more than fit whole: the last row in sight may show only in part.
  const int inSight = list.CountPerPage() + 1;
  for (int i = top_; i < std::min(count_, top_ + inSight); ++i) rows_.push_back(Read(i));
}

VisibleRows::~VisibleRows() { DeleteObject(waiting_); }

VisibleRows::Row VisibleRows::Read(int index) {
  const ui::ListItem item = list_.Item(index);
  return Row{TextsOf(item), item.Selected(), item.Focused()};
}

void VisibleRows::RepaintChanged() {
  // When rows came or went (the scroll bar changes too), or the list now
  // shows other rows from its top, everything in sight is new: the whole
  // list, as resuming its drawing asked for.
  if (list_.Count() != count_ || list_.TopIndex() != top_) return;
  const HWND window = list_.Handle();
  // Drop the whole-list repaint that resuming asked for, but keep what was
  // waiting before, then ask only for the rows that differ.
  RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  InvalidateRgn(window, waiting_, TRUE);
  if (headerWaiting_) InvalidateRect(list_.Header(), nullptr, TRUE);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int index = top_ + static_cast<int>(i);
    if (Read(index) == rows_[i]) continue;
    const RECT bounds = list_.Item(index).Bounds();
    InvalidateRect(window, &bounds, TRUE);
  }
}
