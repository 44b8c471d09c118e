#pragma once
// A picture for a window or the notification area; keeps its own copy of
// whatever icon it is given, shared ones from LoadIcon included.
#include <windows.h>

#include <memory>
#include <type_traits>

#include "ui/Component.h"

namespace ui {

class Icon : public Object {
 public:
  // nullptr while it holds no picture.
  HICON Handle() const { return picture_.get(); }
  // Copies the picture; nullptr empties it.
  void SetHandle(HICON handle);
  // Takes the other's picture; nullptr empties it. The two share one copy,
  // which neither changes: a later SetHandle of either makes a copy of its own.
  void Assign(const Icon* other) { picture_ = other ? other->picture_ : nullptr; }
  bool Empty() const { return !picture_; }

 private:
  std::shared_ptr<std::remove_pointer_t<HICON>> picture_;
};

}  // namespace ui
