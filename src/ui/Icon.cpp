#include "ui/Icon.h"

#include "platform/LiveObjects.h"

namespace ui {
namespace {

void Destroy(HICON icon) {
  if (icon && DestroyIcon(icon)) CountReleased(LiveObject::Icon);
}

}  // namespace

Icon::~Icon() { Destroy(handle_); }

void Icon::SetHandle(HICON handle) {
  if (handle == handle_) return;
  HICON copy = handle ? CopyIcon(handle) : nullptr;
  if (copy) CountCreated(LiveObject::Icon);
  Destroy(handle_);
  handle_ = copy;
}

}  // namespace ui
