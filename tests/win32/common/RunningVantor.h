#pragma once
// Vantor.exe itself, or a copy of it in a folder of the test's own, started
// from its own folder and ended when it goes out of scope: after a failed
// assertion too. Every wait is bounded.
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "common/TargetProcess.h"

class RunningVantor {
 public:
  enum class Start { UntilIdle, AndGoOn };

  // Starts the program, with the show value in its start-up information when
  // one is given, and by default waits until it waits for input (10 s at most).
  // `arguments` follow the program's name on its command line.
  explicit RunningVantor(const std::string& program, std::optional<WORD> showValue = std::nullopt,
                         Start start = Start::UntilIdle, const std::string& arguments = std::string()) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    if (showValue) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = *showValue;
    }
    const std::string folder = program.substr(0, program.find_last_of('\\'));
    std::string command = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    if (!CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &info_))
      throw std::runtime_error("cannot start " + program + " (error " + std::to_string(GetLastError()) + ")");
    if (start == Start::UntilIdle) WaitForInputIdle(info_.hProcess, kStartMs);
  }
  // Vantor.exe beside the test program.
  explicit RunningVantor(WORD showValue) : RunningVantor(BesideTests(), showValue) {}
  ~RunningVantor() {
    if (Running()) TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, kStartMs);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  RunningVantor(const RunningVantor&) = delete;
  RunningVantor& operator=(const RunningVantor&) = delete;

  static std::string BesideTests() {
    const std::string tests = TargetProcess::ExecutablePath();
    return tests.substr(0, tests.find_last_of('\\') + 1) + "Vantor.exe";
  }
  // Copies Vantor.exe into the folder under the name; the copy's path.
  static std::string CopyInto(const std::string& folder, const std::string& name = "Vantor.exe") {
    const std::string copy = folder + "\\" + name;
    if (!CopyFileA(BesideTests().c_str(), copy.c_str(), FALSE))
      throw std::runtime_error("cannot copy Vantor.exe to " + copy);
    return copy;
  }

  DWORD Pid() const { return info_.dwProcessId; }
  bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
  bool Ended(DWORD milliseconds) const { return WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0; }
  HWND MainWindow() const { return TargetProcess::FindTitledWindow(Pid(), "Vantor"); }

  // Polls until the condition holds for the main window; the window then, or
  // null when the time is up or the program has ended.
  template <class Condition>
  HWND MainWindowOnce(Condition condition, DWORD milliseconds = 5000) const {
    return WindowOnce([&] { return MainWindow(); }, condition, milliseconds);
  }
  template <class Condition>
  bool MainWindowBecomes(Condition condition, DWORD milliseconds = 5000) const {
    return MainWindowOnce(condition, milliseconds) != nullptr;
  }
  // The top-level window with exactly this title once there is one, or null.
  HWND WindowTitled(const std::string& title, DWORD milliseconds) const {
    return WindowOnce([&] { return TargetProcess::FindTitledWindow(Pid(), title); }, [](HWND) { return true; },
                      milliseconds);
  }

  // The hidden window the notification-area icon reports to.
  HWND TrayWindow() const {
    for (HWND window : TargetProcess::TopLevelWindows(Pid()))
      if (TargetProcess::WindowClassName(window) == "VantorTrayWindow") return window;
    return nullptr;
  }

 private:
  static const DWORD kStartMs = 10000;

  template <class Find, class Condition>
  HWND WindowOnce(Find find, Condition condition, DWORD milliseconds) const {
    const DWORD start = GetTickCount();
    do {
      HWND window = find();
      if (window && condition(window)) return window;
      if (!Running()) return nullptr;
      Sleep(20);
    } while (GetTickCount() - start < milliseconds);
    return nullptr;
  }

  PROCESS_INFORMATION info_{};
};
