#include "ui/Timer.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/LiveObjects.h"
#include "ui/Application.h"
#include "ui/LiveWindows.h"
#include "ui/WindowClasses.h"

namespace ui {

namespace {

// Every timer ticks on one message-only window, under its own address as
// the timer's identifier: one window, made with the first timer and gone
// with the last, not one for each timer.
std::vector<Timer*>& LiveTimers() {
  static std::vector<Timer*> timers;
  return timers;
}

HWND tickWindow = nullptr;  // while any timer exists

HWND TickWindow() {
  HWND& window = tickWindow;
  if (!window) {
    window = CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             Application::Instance().ModuleInstance(), nullptr);
    if (!window) throw std::runtime_error("Cannot create the window of the timers");
    CountWindow(window);
  }
  return window;
}

UINT_PTR TimerId(const Timer* timer) { return reinterpret_cast<UINT_PTR>(timer); }

}  // namespace

LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    // A tick already taken from the queue may name a timer gone since.
    auto* timer = reinterpret_cast<Timer*>(wParam);
    const auto& live = LiveTimers();
    if (std::find(live.begin(), live.end(), timer) != live.end()) Guarded([timer] { timer->Fire(); });
    return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

Timer::Timer(Component* owner) : Component(owner), window_(TickWindow()) { LiveTimers().push_back(this); }

Timer::~Timer() {
  if (KillTimer(static_cast<HWND>(window_), TimerId(this))) CountReleased(LiveObject::Timer);
  auto& live = LiveTimers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // The last timer takes the window with it, so that nothing is left at exit.
  if (live.empty() && tickWindow) {
    DestroyWindow(tickWindow);
    tickWindow = nullptr;
  }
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
  if (KillTimer(window, TimerId(this))) CountReleased(LiveObject::Timer);
  if (!enabled_ || interval_ == 0) return;
  if (!SetTimer(window, TimerId(this), interval_, nullptr)) {
    enabled_ = false;
    throw std::runtime_error("Cannot start a timer");
  }
  CountCreated(LiveObject::Timer);
}

void Timer::Fire() {
  if (OnTimer) OnTimer(this);
}

}  // namespace ui
