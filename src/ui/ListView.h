#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class ListView;

// A row of a list view, by position.
class ListItem {
 public:
  ListItem() = default;
  ListItem(ListView* view, int index) : view_(view), index_(index) {}
  explicit operator bool() const { return view_ != nullptr && index_ >= 0; }
  int Index() const { return index_; }
  ListView* View() const { return view_; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  uint32_t Data() const;
  void SetData(uint32_t data);
  int SubItemCount() const;
  std::string SubItem(int position) const;  // "" past the last one
  void AddSubItem(const std::string& text);
  bool Selected() const;
  void SetSelected(bool selected);
  // The focus mark: the row the keyboard moves from.
  bool Focused() const;
  void SetFocused(bool focused);
  // The row's whole bounds in the list's client area; empty when it has none.
  RECT Bounds() const;
  // The row's place in the order its list was filled from (a snapshot's),
  // kept through sorts. A row added at the end starts at its position.
  int SourcePosition() const;
  void SetSourcePosition(int position);

 private:
  bool HasMark(UINT mark) const;
  void SetText(int column, const std::string& text) const;
  void SetMark(UINT mark, bool on);
  ListView* view_ = nullptr;
  int index_ = -1;
};

enum class ItemChange { Text = 0, Image = 1, State = 2 };
enum class ColumnAlign { Left, Right, Center };

struct ListColumn {
  int position;
  ColumnAlign alignment;
};

// A report-style list: single selection, read-only, selection kept visible.
class ListView : public Control {
 public:
  ListView(Component* owner, Control* parent, const Initial& initial = {});
  ~ListView() override;

  // A negative width is the platform's automatic one; on the last column
  // it fills the rest of the list's width.
  void AddColumn(const std::string& caption, int width, ColumnAlign alignment);
  // The last column fills the width that is left, down to the width of its
  // heading, below which the list scrolls sideways. It follows the width
  // as the vertical scroll bar comes and goes.
  void FillLastColumn();
  ListColumn Column(int position) const;
  // The outer height that shows the headings, one row and a horizontal
  // scroll bar: the least in which the list is still of use.
  int HeadingsAndRowHeight() const;

  int Count() const;
  // The first row in sight, and how many rows fit whole below it.
  int TopIndex() const;
  int CountPerPage() const;
  // The window of the column headings.
  HWND Header() const;
  ListItem Item(int index) { return ListItem(this, index); }
  ListItem Add();
  void Clear();
  int SelectedCount() const;
  ListItem Selected();                               // the first selected row, or an empty one
  ListItem Focused();                                // the row with the focus mark, or an empty one
  ListItem FindCaption(const std::string& caption);  // letter case ignored

  // Reorders the rows. `compare` gets the rows' positions from before the
  // sort; rows it finds equal come in the order of their source positions,
  // whatever sort the platform uses.
  void SortRows(const std::function<int(int first, int second)>& compare);
  // The positions of the rows in the order of their source positions.
  std::vector<int> RowsInSourceOrder() const;

  std::function<void(Object* sender, ListItem item, ItemChange change)> OnChange;
  std::function<void(Object* sender, ListColumn column)> OnColumnClick;

  bool HandleNotify(NMHDR* header, LRESULT& result) override;
  void ChangeScale(int oldDpi, int newDpi) override;

 private:
  friend class ListItem;
  ListItem NextWith(UINT mark);  // the first row with the state mark
  void FitColumn();
  static LRESULT CALLBACK ListProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  static WNDPROC listClassProc_;  // every list view shares its class's procedure
  int fittedColumn_ = -1;
  int fittedWidth_ = 0;   // the platform's automatic width, unless the column fills
  int fillingFrom_ = -1;  // the narrowest a filling last column gets; -1: none fills
  // The platform keeps one number per row; ours points here so that a row
  // carries its data value and its sub-item count through a sort.
  struct RowRecord {
    uint32_t data = 0;
    int subItems = 0;
    int sortPosition = 0;
    int sourcePosition = 0;
  };
  RowRecord* Record(int index) const;
  std::vector<RowRecord*> records_;
  const std::function<int(int, int)>* sortCompare_ = nullptr;
  static int CALLBACK SortCallback(LPARAM first, LPARAM second, LPARAM self);
};

}  // namespace ui
