#pragma once
// A program of ours copied under a name of the test's own and started from
// there, so that the process list shows a name no other test uses; ended
// and deleted when it goes out of scope.
#include <windows.h>

#include <stdexcept>
#include <string>

class CopiedProgram {
 public:
  CopiedProgram(const std::string& source, const std::string& path, const std::string& arguments) : path_(path) {
    if (!CopyFileA(source.c_str(), path.c_str(), FALSE))
      throw std::runtime_error("cannot copy " + source + " to " + path);
    std::string commandLine = "\"" + path + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created = {};
    if (!CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &created)) {
      DeleteFileA(path.c_str());
      throw std::runtime_error("cannot start " + path);
    }
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    WaitForInputIdle(process_, 10000);
  }
  ~CopiedProgram() {
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 2);
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
    DeleteFileA(path_.c_str());
  }
  CopiedProgram(const CopiedProgram&) = delete;
  CopiedProgram& operator=(const CopiedProgram&) = delete;

  bool WaitForExit(DWORD milliseconds) const { return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0; }
  DWORD ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
  }
  // When it ended, in UTC; zero while it runs.
  ULONGLONG ExitTime() const {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process_, &created, &exited, &kernel, &user)) return 0;
    return (ULONGLONG{exited.dwHighDateTime} << 32) | exited.dwLowDateTime;
  }
  DWORD Pid() const { return GetProcessId(process_); }

 private:
  std::string path_;
  HANDLE process_ = nullptr;
};
