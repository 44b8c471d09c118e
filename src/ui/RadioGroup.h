#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

// A group of radio items; ItemIndex -1 means none is chosen. OnClick is
// raised when the user picks an item other than the chosen one.
class RadioGroup : public Container {
 public:
  RadioGroup(Component* owner, Control* parent);
  // Made whole: the caption, place and font of `initial`, and the items
  // laid out in their columns as they are made.
  RadioGroup(Component* owner, Control* parent, const Initial& initial, const std::vector<std::string>& items,
             int columns);
  void SetItems(const std::vector<std::string>& items);
  int Count() const { return static_cast<int>(items_.size()); }
  void SetColumns(int columns);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // What a click on item `index` does.
  void ClickItem(int index);
  HWND ItemHandle(int index) const { return items_.at(index); }
  bool HandleCommand(HWND source, WORD code) override;
  HWND CaptionWindow() const override;
  void SetFont(const FontSpec& font) override;
  void ChangeScale(int oldDpi, int newDpi) override;
  bool EndsGroupAfterIt() const override { return true; }

 protected:
  void PlaceWindow(int left, int top, int width, int height) override;

 private:
  void CreateFrame(const Initial& initial);
  // The frame and the items take the group's font, and are laid out in it.
  void ShareFontWithItems();
  // Where each of these item texts goes in the group as it is now; empty
  // while the group has no size yet.
  std::vector<RECT> ItemPlaces(const std::vector<std::string>& texts) const;
  void LayoutItems();
  HWND frame_ = nullptr;
  std::vector<HWND> items_;
  int columns_ = 1;
  int itemIndex_ = -1;
};

}  // namespace ui
