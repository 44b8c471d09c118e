#include "ui/Icon.h"

namespace ui {

Icon::~Icon() {
  if (handle_) DestroyIcon(handle_);
}

void Icon::SetHandle(HICON handle) {
  if (handle == handle_) return;
  HICON copy = handle ? CopyIcon(handle) : nullptr;
  if (handle_) DestroyIcon(handle_);
  handle_ = copy;
}

}  // namespace ui
