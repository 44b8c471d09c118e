#pragma once
// The application object: main form, message loop, modal loops, minimise and
// restore, hooks on the main window's messages, and the general error handler.
#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Component.h"

namespace ui {

class Form;

struct Message {
  unsigned msg;
  uintptr_t wParam;
  intptr_t lParam;
  intptr_t result;
};

class Application : public Component {
 public:
  static Application& Instance();

  HINSTANCE ModuleInstance() const { return instance_; }
  Form* MainForm() const { return mainForm_; }

  // Builds a form owned by the application, stores it in `variable`, raises
  // its OnCreate and makes the first one created the main form. `arguments`
  // follow the owner to the form's constructor.
  template <class T, class... Arguments>
  void CreateForm(T*& variable, Arguments&&... arguments) {
    T* form = new T(this, std::forward<Arguments>(arguments)...);
    variable = form;
    Adopt(form);
  }

  // Shows the main form, unless told not to, and runs the message loop
  // until it is closed.
  void Run();
  // False: Run leaves the main form as it is (started in the notification area).
  void SetShowMainForm(bool show) { showMainForm_ = show; }
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Handles the messages that are waiting and returns when none is left.
  void ProcessMessages();

  // The main window owns the taskbar entry; these see its messages first.
  // A hook that returns true ends the handling of the message.
  // A hook stays until it is taken off with the number it was given.
  using Hook = std::function<bool(Message&)>;
  int HookMainWindow(Hook hook);
  void UnhookMainWindow(int hook);
  bool RunHooks(Message& message);

  void Minimize();
  void Restore();

  // The platform's default title: the executable's name without extension.
  std::string Title() const;

  // Shows the text of an error nobody handled, in an error box.
  void HandleException(const std::exception& error);
  void HandleUnknownException();

  void ReleaseMainForm(Form* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
  }

  // Deletes every form and component the application owns.
  void Shutdown() {
    DestroyComponents();
    mainForm_ = nullptr;
  }

  // One message of a loop: keyboard navigation for our forms, then dispatch.
  void Dispatch(MSG& msg);

 private:
  Application();
  void Adopt(Form* form);

  HINSTANCE instance_;
  Form* mainForm_ = nullptr;
  std::vector<std::pair<int, Hook>> hooks_;
  int lastHook_ = 0;
  bool terminated_ = false;
  bool showMainForm_ = true;
};

// A hook on the main window's messages for as long as this lives, so that
// one whose owner is gone is never called.
class MainWindowHook {
 public:
  MainWindowHook() = default;
  explicit MainWindowHook(Application::Hook hook) : hook_(Application::Instance().HookMainWindow(std::move(hook))) {}
  ~MainWindowHook() { Reset(); }
  MainWindowHook(const MainWindowHook&) = delete;
  MainWindowHook& operator=(MainWindowHook&& other) noexcept {
    if (this != &other) {
      Reset();
      hook_ = std::exchange(other.hook_, 0);
    }
    return *this;
  }
  void Reset() {
    if (hook_) Application::Instance().UnhookMainWindow(std::exchange(hook_, 0));
  }

 private:
  int hook_ = 0;
};

// Runs a callable that the platform called into; no exception crosses back.
template <class F>
void Guarded(F&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    Application::Instance().HandleException(error);
  } catch (...) {
    Application::Instance().HandleUnknownException();
  }
}

}  // namespace ui
