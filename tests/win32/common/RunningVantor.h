#pragma once
// Vantor.exe itself, started beside the test program with a show value in its
// start-up information, and ended when it goes out of scope. Every wait is bounded.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "common/TargetProcess.h"

class RunningVantor {
 public:
  explicit RunningVantor(WORD showValue) {
    std::string path = TargetProcess::ExecutablePath();
    path = path.substr(0, path.find_last_of('\\') + 1) + "Vantor.exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showValue;
    std::string command = "\"" + path + "\"";
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
      throw std::runtime_error("cannot start " + path);
    WaitForInputIdle(info_.hProcess, 10000);
  }
  ~RunningVantor() {
    if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 5000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  RunningVantor(const RunningVantor&) = delete;
  RunningVantor& operator=(const RunningVantor&) = delete;

  DWORD Pid() const { return info_.dwProcessId; }
  bool Ended(DWORD milliseconds) const { return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0; }
  HWND MainWindow() const { return TargetProcess::FindTitledWindow(Pid(), "Vantor"); }

  // Polls until the condition holds for the main window; the window then, or null.
  template <class Condition>
  HWND MainWindowOnce(Condition condition, DWORD milliseconds = 5000) const {
    const DWORD start = GetTickCount();
    do {
      HWND window = MainWindow();
      if (window && condition(window)) return window;
      Sleep(20);
    } while (GetTickCount() - start < milliseconds);
    return nullptr;
  }
  template <class Condition>
  bool MainWindowBecomes(Condition condition, DWORD milliseconds = 5000) const {
    return MainWindowOnce(condition, milliseconds) != nullptr;
  }

  // The hidden window the notification-area icon reports to.
  HWND TrayWindow() const {
    for (HWND window : TargetProcess::TopLevelWindows(Pid()))
      if (TargetProcess::WindowClassName(window) == "VantorTrayWindow") return window;
    return nullptr;
  }

 private:
  PROCESS_INFORMATION info_{};
};
