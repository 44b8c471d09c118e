#pragma once
// A timer of the user-interface thread's message loop.
#include "ui/Component.h"

namespace ui {

class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;

  bool Enabled() const { return enabled_; }
  // Created disabled. Enabling starts the count from zero; enabling a running
  // timer changes nothing.
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  // A different interval restarts a running timer from zero.
  void SetInterval(unsigned milliseconds);

  NotifyEvent OnTimer;

  void Fire();  // what a tick does

 private:
  void Update();
  void* window_ = nullptr;  // the message-only window that receives the ticks, shared by all timers
  bool enabled_ = false;
  unsigned interval_ = 1000;
};

}  // namespace ui
