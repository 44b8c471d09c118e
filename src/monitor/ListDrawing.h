#pragma once
// Drawing of the main window's lists after a rebuild: repainted whole or
// only where a user can see a change.
#include <windows.h>

#include <string>
#include <vector>

#include "monitor/ListSort.h"
#include "ui/Controls.h"

// The rows a list shows, taken before a rebuild, so that afterwards only the
// rows that look different are painted again: a refresh that finds the same
// processes then paints almost nothing.
class VisibleRows {
 public:
  // Taken before drawing is suspended, which drops what was waiting to be painted.
  explicit VisibleRows(ui::ListView& list);
  ~VisibleRows();
  VisibleRows(const VisibleRows&) = delete;
  VisibleRows& operator=(const VisibleRows&) = delete;

  // After the rebuild, with drawing resumed, which asked for the whole list.
  void RepaintChanged();

 private:
  struct Row {
    RowTexts texts;
    bool selected;
    bool focused;
    bool operator==(const Row& other) const {
      return texts == other.texts && selected == other.selected && focused == other.focused;
    }
  };
  Row Read(int index);

  ui::ListView& list_;
  int count_;
  int top_;
  std::vector<Row> rows_;  // from the top row in sight down to the last
  HRGN waiting_;           // the part that was waiting to be painted
  bool headerWaiting_;
};
