#include "ui/Timer.h"

#include <windows.h>

#include <stdexcept>

#include "platform/LiveObjects.h"
#include "ui/Application.h"
#include "ui/LiveWindows.h"
#include "ui/WindowClasses.h"

namespace ui {

namespace {
const UINT_PTR kTimerId = 1;
}

LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && wParam == kTimerId) {
    if (auto* timer = reinterpret_cast<Timer*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
      Guarded([timer] { timer->Fire(); });
    return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

Timer::Timer(Component* owner) : Component(owner) {
  Application& application = Application::Instance();  // registers the window class
  HWND window =
      CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, application.ModuleInstance(), nullptr);
  if (!window) throw std::runtime_error("Cannot create the window of a timer");
  CountWindow(window);
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = window;
}

Timer::~Timer() {
  HWND window = static_cast<HWND>(window_);
  if (KillTimer(window, kTimerId)) CountReleased(LiveObject::Timer);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void Timer::SetInterval(unsigned milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Update();
}

void Timer::Update() {
  HWND window = static_cast<HWND>(window_);
  // KillTimer says whether one was running, so the count follows the system's.
  if (KillTimer(window, kTimerId)) CountReleased(LiveObject::Timer);
  if (!enabled_ || interval_ == 0) return;
  if (!SetTimer(window, kTimerId, interval_, nullptr)) {
    enabled_ = false;
    throw std::runtime_error("Cannot start a timer");
  }
  CountCreated(LiveObject::Timer);
}

void Timer::Fire() {
  if (OnTimer) OnTimer(this);
}

}  // namespace ui
