#pragma once
// Drawing of the main window's lists while they are rebuilt: suspended during
// the rebuild, then repainted whole or only where a user can see a change.
#include <windows.h>

#include <string>
#include <vector>

#include "monitor/ListSort.h"
#include "ui/Controls.h"

// Suspends the drawing of one window until the end of the scope. Only this
// window is affected, unlike LockWindowUpdate.
class DrawingSuspended {
 public:
  explicit DrawingSuspended(HWND window) : window_(window) { SendMessageA(window_, WM_SETREDRAW, FALSE, 0); }
  ~DrawingSuspended() { SendMessageA(window_, WM_SETREDRAW, TRUE, 0); }
  DrawingSuspended(const DrawingSuspended&) = delete;
  DrawingSuspended& operator=(const DrawingSuspended&) = delete;

 private:
  HWND window_;
};

// The window, its frame (the scroll bars) and its children, erased and painted again.
void RepaintWhole(HWND window);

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

  // After the rebuild, with drawing resumed.
  void RepaintChanged();

 private:
  struct Row {
    RowTexts texts;
    UINT state;  // selected and focus marks
    bool operator==(const Row& other) const { return texts == other.texts && state == other.state; }
  };
  Row Read(int index);

  ui::ListView& list_;
  int count_;
  int top_;
  std::vector<Row> rows_;  // from the top row in sight down to the last
  HRGN waiting_;           // the part that was waiting to be painted
  bool headerWaiting_;
};
