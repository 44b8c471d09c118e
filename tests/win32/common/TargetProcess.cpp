#include "common/TargetProcess.h"

#include <stdexcept>

namespace {

const DWORD kStartTimeoutMs = 10000;
const DWORD kPollMs = 20;

struct WindowSearch {
  DWORD pid;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Hidden windows are collected too, as only the owning process is compared.
  if (owner == search->pid) search->windows.push_back(window);
  return TRUE;
}

}  // namespace

TargetProcess::TargetProcess(const std::string& title, const std::string& options, const std::string& program) {
  const std::string path = ExecutablePath(program);
  std::string commandLine = "\"" + path + "\"";
  if (!options.empty()) commandLine += " " + options;
  commandLine += " " + title;

  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION created = {};
  // CreateProcessA may write into the command line, so it gets a copy it owns.
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');
  if (!CreateProcessA(path.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &created))
    throw std::runtime_error("cannot start " + path + " (error " + std::to_string(GetLastError()) + ")");
  CloseHandle(created.hThread);
  process_ = created.hProcess;
  pid_ = created.dwProcessId;

  // Past this point the destructor will not run, so a failure must end the process here.
  auto fail = [this](const std::string& why) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, kStartTimeoutMs);
    CloseHandle(process_);
    process_ = nullptr;
    throw std::runtime_error("VantorTarget " + why);
  };

  // Idle means the target has shown its window (if any) and waits in its message loop.
  const DWORD idle = WaitForInputIdle(process_, kStartTimeoutMs);
  if (idle != 0) fail("did not become idle (WaitForInputIdle gave " + std::to_string(idle) + ")");
  if (options.find("--no-window") != std::string::npos) return;

  const DWORD started = GetTickCount();
  while ((window_ = FindTitledWindow(pid_, title)) == nullptr) {
    if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0)
      fail("ended before its window \"" + title + "\" appeared (exit code " + std::to_string(ExitCode()) + ")");
    if (GetTickCount() - started > kStartTimeoutMs) fail("window \"" + title + "\" did not appear within 10 s");
    Sleep(kPollMs);
  }
}

TargetProcess::~TargetProcess() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    // Termination only begins with the call above, so this waits until the process is really gone,
    // up to the timeout.
    WaitForSingleObject(process_, kStartTimeoutMs);
  }
  CloseHandle(process_);
}

DWORD TargetProcess::ExitCode() const {
  DWORD code = 0;
  if (!GetExitCodeProcess(process_, &code))
    throw std::runtime_error("GetExitCodeProcess failed (error " + std::to_string(GetLastError()) + ")");
  return code;
}

bool TargetProcess::WaitForExit(DWORD milliseconds) const {
  return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

std::vector<HWND> TargetProcess::TopLevelWindows(DWORD pid) {
  WindowSearch search{pid, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

HWND TargetProcess::FindTitledWindow(DWORD pid, const std::string& title) {
  for (HWND window : TopLevelWindows(pid)) {
    if (WindowTitle(window) == title) return window;
  }
  return nullptr;
}

std::string TargetProcess::WindowTitle(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  // The extra character holds the terminator, and the copied count trims it off: "Demo" uses a
  // buffer of 5 and ends at 4. An untitled window gives an empty string.
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

std::string TargetProcess::WindowClassName(HWND window) {
  // Class names are at most 256 characters.
  std::string name(257, '\0');
  name.resize(static_cast<size_t>(GetClassNameA(window, &name[0], static_cast<int>(name.size()))));
  return name;
}

std::string TargetProcess::ExecutablePath(const std::string& program) {
  std::string path(MAX_PATH, '\0');
  DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
  while (length == path.size()) {
    path.resize(path.size() * 2);
    length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
  }
  path.resize(length);
  const std::string::size_type slash = path.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return folder + program;
}
