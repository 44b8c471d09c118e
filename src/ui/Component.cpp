/*
 * Keeps ownership in step at both ends: a component enters its owner's list when built and leaves
 * it when destroyed.
 */
#include "ui/Component.h"

#include <algorithm>

namespace ui {

Object::~Object() = default;

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
  DestroyComponents();
  if (owner_) owner_->Remove(this);
}

void Component::DestroyComponents() {
  while (!components_.empty()) {
    Component* last = components_.back();
    components_.pop_back();
    // Already off the list, so the child's destructor need not search for itself there.
    last->owner_ = nullptr;
    delete last;
  }
}

void Component::Remove(Component* child) {
  components_.erase(std::remove(components_.begin(), components_.end(), child), components_.end());
}

}  // namespace ui
