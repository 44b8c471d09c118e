/*
 * Gives an icon its own copy of a handle's picture, counted as live until the last holder destroys
 * it.
 */
#include "ui/Icon.h"

#include "platform/LiveObjects.h"

namespace ui {

void Icon::SetHandle(HICON handle) {
  if (handle && handle == Handle()) return;
  HICON copy = handle ? CopyIcon(handle) : nullptr;
  if (!copy) {
    picture_.reset();
    return;
  }
  CountCreated(LiveObject::Icon);
  picture_.reset(copy, [](HICON icon) {
    if (DestroyIcon(icon)) CountReleased(LiveObject::Icon);
  });
}

}  // namespace ui
