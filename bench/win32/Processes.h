#pragma once
// Programs a benchmark starts and ends itself.
#include <windows.h>

#include <string>
#include <vector>

namespace bench {

// A started program; ended and closed with the object.
class StartedProcess {
 public:
  // `show` is the program's start-up show value; `folder` its working folder.
  StartedProcess(const std::string& commandLine, const std::string& folder, WORD show) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info_))
      info_ = PROCESS_INFORMATION{};
  }
  ~StartedProcess() { End(); }
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }
  HANDLE Handle() const { return info_.hProcess; }
  DWORD Id() const { return info_.dwProcessId; }

  // Asks its windows to close, and terminates it when that takes too long.
  void End() {
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      PostThreadMessageA(info_.dwThreadId, WM_QUIT, 0, 0);
      if (WaitForSingleObject(info_.hProcess, 2000) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    info_ = PROCESS_INFORMATION{};
  }

 private:
  PROCESS_INFORMATION info_{};
};

inline std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace bench
