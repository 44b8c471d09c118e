#pragma once
// A list of single-line texts, one or several of them selected.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

// Single: a click selects one item. Multiple: a click selects or deselects
// an item and leaves the others as they are.
enum class ListSelection { Single, Multiple };

class ListBox : public Control {
 public:
  // The selection and the columns are fixed when the window is made;
  // `columns` 0 is one column that scrolls up and down, more share the
  // width and scroll sideways.
  ListBox(Component* owner, Control* parent, ListSelection selection = ListSelection::Single, int columns = 0);

  int Count() const;
  std::string Item(int index) const;
  // Appends an item and returns its index.
  int Add(const std::string& text);
  // Replaces an item's text; it stays selected if it was.
  void SetItem(int index, const std::string& text);
  void Delete(int index);
  void Clear();
  // Replaces every item, none selected. Room for all of them is made at
  // once and the list is drawn once at the end: item by item, thousands of
  // them keep a dialog from answering for minutes.
  void SetItems(const std::vector<std::string>& items);

  // Single selection: the selected item, or -1. Multiple: the item with the focus.
  int ItemIndex() const;
  // Single selection: selects that item only; -1 selects none.
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);

  int ItemHeight() const;
  void SetItemHeight(int height);

  // Raised when the user changes the selection.
  bool HandleCommand(HWND source, WORD code) override;

 protected:
  void PlaceWindow(int left, int top, int width, int height) override;
  void ChangeScale(int oldDpi, int newDpi) override;

 private:
  void FitColumns();
  bool multiple_;
  int columns_;
};

}  // namespace ui
