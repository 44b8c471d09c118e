#include "ui/Timer.h"

#include <windows.h>

#include <stdexcept>

#include "ui/Application.h"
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
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = window;
}

Timer::~Timer() {
  HWND window = static_cast<HWND>(window_);
  KillTimer(window, kTimerId);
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
  KillTimer(window, kTimerId);
  // SetTimer on a running id starts it again from zero.
  if (enabled_ && interval_ > 0 && !SetTimer(window, kTimerId, interval_, nullptr)) {
    enabled_ = false;
    throw std::runtime_error("Cannot start a timer");
  }
}

void Timer::Fire() {
  if (OnTimer) OnTimer(this);
}

}  // namespace ui
