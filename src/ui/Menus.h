#pragma once
// Popup menus with a default item and separators.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

class MenuItem : public Component {
 public:
  MenuItem(Component* owner, const std::string& caption);
  const std::string& Caption() const { return caption_; }
  bool IsSeparator() const { return caption_ == "-"; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault) { default_ = isDefault; }
  void Click() {
    if (OnClick) OnClick(this);
  }
  NotifyEvent OnClick;

 private:
  std::string caption_;
  bool default_ = false;
};

class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner) : Component(owner) {}
  // The menu owns its items.
  MenuItem* AddItem(const std::string& caption);
  const std::vector<MenuItem*>& Items() const { return items_; }
  // Shows the menu at a screen position; the chosen item's OnClick runs after it closes.
  void Popup(HWND owner, int x, int y);

 private:
  std::vector<MenuItem*> items_;
};

}  // namespace ui
