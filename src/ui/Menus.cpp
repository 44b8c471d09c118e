/*
 * Builds a native menu afresh from the item list at each showing, tracks it until the user chooses
 * or dismisses it, and destroys it before the chosen item's handler runs.
 */
#include "ui/Menus.h"

#include "platform/LiveObjects.h"

namespace ui {

MenuItem::MenuItem(Component* owner, const std::string& caption) : Component(owner), caption_(caption) {}

MenuItem* PopupMenu::AddItem(const std::string& caption) {
  auto* item = new MenuItem(this, caption);
  items_.push_back(item);
  return item;
}

void PopupMenu::Popup(HWND owner, int x, int y) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  CountCreated(LiveObject::Menu);
  for (size_t i = 0; i < items_.size(); ++i) {
    // Ids are positions plus one, since TrackPopupMenu returns 0 when nothing is chosen: the third
    // item gets id 3 and comes back to index 2.
    const UINT id = static_cast<UINT>(i + 1);
    if (items_[i]->IsSeparator())
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu, MF_STRING, id, items_[i]->Caption().c_str());
    if (items_[i]->Default()) SetMenuDefaultItem(menu, id, FALSE);
  }
  int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner, nullptr);
  if (DestroyMenu(menu)) CountReleased(LiveObject::Menu);
  if (chosen > 0 && static_cast<size_t>(chosen) <= items_.size()) items_[static_cast<size_t>(chosen) - 1]->Click();
}

}  // namespace ui
