#pragma once
// A running VantorTarget.exe for a test to act on; ended when it goes out of scope.
#include <windows.h>

#include <string>
#include <vector>

class TargetProcess {
 public:
  // Starts VantorTarget.exe from the test program's folder with the given
  // options ("", "--no-window", "--hidden", "--two") and window title, and
  // waits up to 10 s until its titled window exists (for --no-window, until
  // it waits for input). Throws std::runtime_error when it cannot.
  // `program` names another program beside the tests to start instead
  // (VantorTarget32.exe or VantorTarget64.exe, the target at the other size).
  explicit TargetProcess(const std::string& title, const std::string& options = std::string(),
                         const std::string& program = "VantorTarget.exe");
  ~TargetProcess();

  TargetProcess(const TargetProcess&) = delete;
  TargetProcess& operator=(const TargetProcess&) = delete;

  DWORD Pid() const { return pid_; }
  HANDLE Handle() const { return process_; }
  // The titled window as found at start (nullptr for --no-window); it may
  // since have been destroyed or retitled by the test.
  HWND Window() const { return window_; }
  // STILL_ACTIVE while it runs; 0 after its window was closed.
  DWORD ExitCode() const;
  // True when the process has ended within the time.
  bool WaitForExit(DWORD milliseconds) const;

  // Every top-level window (visible or hidden) of a process, in EnumWindows order.
  static std::vector<HWND> TopLevelWindows(DWORD pid);
  // The first top-level window of the process whose title is exactly title, or nullptr.
  static HWND FindTitledWindow(DWORD pid, const std::string& title);
  static std::string WindowTitle(HWND window);
  static std::string WindowClassName(HWND window);
  // Full path of VantorTarget.exe (or that program) beside the running program.
  static std::string ExecutablePath(const std::string& program = "VantorTarget.exe");

 private:
  DWORD pid_ = 0;
  HANDLE process_ = nullptr;
  HWND window_ = nullptr;
};
