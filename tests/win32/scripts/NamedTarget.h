#pragma once
// Our target program copied under a name in another script and started
// through the wide calls, so that its name reaches the system whole
// whatever this program's code page; ended and deleted when it goes out of
// scope. The texts a test compares are UTF-8, told apart from the program's
// own single-byte texts by these two conversions.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "common/TargetProcess.h"

inline std::string Utf8(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  std::string text(
      static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  if (!text.empty())
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &text[0], static_cast<int>(text.size()), nullptr, nullptr);
  return text;
}

inline std::wstring FromUtf8(const std::string& text) {
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  if (!wide.empty()) MultiByteToWideChar(CP_UTF8, 0, text.data(), size, &wide[0], static_cast<int>(wide.size()));
  return wide;
}

class NamedTarget {
 public:
  // Copies the target (of this build's size, or `program` beside the tests)
  // to `path` and starts it with the arguments ("--no-window ...", or a title
  // for a window); waits until it waits for input, and for a titled window
  // until there is one.
  NamedTarget(const std::wstring& path, const std::string& arguments, const std::string& title = std::string(),
              const std::string& program = "VantorTarget.exe")
      : path_(path) {
    const std::wstring source = FromUtf8(TargetProcess::ExecutablePath(program));
    if (!CopyFileW(source.c_str(), path.c_str(), FALSE)) throw std::runtime_error("cannot copy the target");
    std::wstring commandLine = L"\"" + path + L"\" " + FromUtf8(arguments + (title.empty() ? "" : " " + title));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created = {};
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &created)) {
      DeleteFileW(path.c_str());
      throw std::runtime_error("cannot start the target (error " + std::to_string(GetLastError()) + ")");
    }
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    pid_ = created.dwProcessId;
    WaitForInputIdle(process_, 10000);
    for (int tries = 0; !title.empty() && !window_ && tries < 200; ++tries) {
      window_ = TargetProcess::FindTitledWindow(pid_, title);
      if (!window_) Sleep(50);
    }
  }
  ~NamedTarget() {
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 2);
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
    DeleteFileW(path_.c_str());
  }
  NamedTarget(const NamedTarget&) = delete;
  NamedTarget& operator=(const NamedTarget&) = delete;

  DWORD Pid() const { return pid_; }
  HWND Window() const { return window_; }
  const std::wstring& Path() const { return path_; }
  bool WaitForExit(DWORD milliseconds) const { return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0; }
  DWORD ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
  }

 private:
  std::wstring path_;
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  HWND window_ = nullptr;
};

// The names the tests give their targets: each in a script outside code
// page 1252, and one of 104 characters, whose 304 bytes in UTF-8 are more
// than the 260 of a single-byte snapshot entry. (The emulator keeps at most
// 255 bytes of it on a Linux disk, but the process keeps the name it was
// started under, as Windows does.)
struct ScriptName {
  const char* script;
  std::wstring fileName;
  std::wstring caption;  // as the list shows it: a to z upper-cased, nothing else
};

inline std::wstring LongChineseStem() {
  std::wstring stem;
  for (int i = 0; i < 10; ++i) stem += L"一二三四五六七八九十";
  return stem;
}

inline const ScriptName kScriptNames[] = {
    {"Cyrillic", L"Цель.exe", L"Цель.EXE"},
    {"Chinese", L"目标程序.exe", L"目标程序.EXE"},
    {"Greek", L"Ελληνικά.exe", L"Ελληνικά.EXE"},
    {"long Chinese", LongChineseStem() + L".exe", LongChineseStem() + L".EXE"},
};
