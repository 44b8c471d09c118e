#pragma once
// Base of everything in the class library: ownership and the event type.
#include <functional>
#include <string>
#include <vector>

namespace ui {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
};

// Events are plain callables; a control raises one only when it is set.
using NotifyEvent = std::function<void(Object* sender)>;

// A component is deleted by its owner, after everything it owns, in reverse
// order of creation.
class Component : public Object {
 public:
  explicit Component(Component* owner);
  ~Component() override;

  Component* Owner() const { return owner_; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  // The name the design gives the component, for handlers shared by several.
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

 protected:
  // Deletes the owned components now; derived destructors call it while
  // their own state (a window) is still alive.
  void DestroyComponents();

 private:
  void Remove(Component* child);

  Component* owner_;
  std::vector<Component*> components_;
  int tag_ = 0;
  std::string name_;
};

}  // namespace ui
