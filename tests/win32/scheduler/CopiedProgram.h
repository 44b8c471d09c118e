#pragma once
// A program of ours copied under a name of the test's own and started from
// there, so that the process list shows a name no other test uses; ended
// and deleted when it goes out of scope.
#include <windows.h>

#include <stdexcept>
#include <string>

class CopiedProgram {
 public:
  // `source` and `path` in the program's code page.
  CopiedProgram(const std::string& source, const std::string& path, const std::string& arguments)
      : CopiedProgram(Wide(source, CP_ACP), Wide(path, CP_ACP), Wide(arguments, CP_ACP)) {}
  // In wide characters, so that a name in any script reaches the system whole
  // whatever this program's code page.
  CopiedProgram(const std::wstring& source, const std::wstring& path, const std::wstring& arguments) : path_(path) {
    if (!CopyFileW(source.c_str(), path.c_str(), FALSE)) throw std::runtime_error("cannot copy the program");
    std::wstring commandLine = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created = {};
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &created)) {
      const DWORD error = GetLastError();
      DeleteFileW(path.c_str());
      throw std::runtime_error("cannot start the copied program (error " + std::to_string(error) + ")");
    }
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    WaitForInputIdle(process_, 10000);
  }
  ~CopiedProgram() {
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 2);
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
    DeleteFileW(path_.c_str());
  }
  CopiedProgram(const CopiedProgram&) = delete;
  CopiedProgram& operator=(const CopiedProgram&) = delete;

  static std::wstring Wide(const std::string& text, UINT codePage) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0)), L'\0');
    if (!wide.empty()) MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], static_cast<int>(wide.size()));
    return wide;
  }

  const std::wstring& Path() const { return path_; }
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
  std::wstring path_;
  HANDLE process_ = nullptr;
};
