#pragma once
// A picture for a window or the notification area; keeps its own copy of
// whatever icon it is given, shared ones from LoadIcon included.
#include <windows.h>

#include "ui/Component.h"

namespace ui {

class Icon : public Object {
 public:
  Icon() = default;
  ~Icon() override;

  // nullptr while it holds no picture.
  HICON Handle() const { return handle_; }
  // Copies the picture; nullptr empties it.
  void SetHandle(HICON handle);
  // Copies the other's picture; nullptr empties it.
  void Assign(const Icon* other) { SetHandle(other ? other->Handle() : nullptr); }
  bool Empty() const { return handle_ == nullptr; }

 private:
  HICON handle_ = nullptr;
};

}  // namespace ui
