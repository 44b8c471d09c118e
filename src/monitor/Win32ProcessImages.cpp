#include "monitor/Win32ProcessImages.h"

#include <windows.h>

#include "platform/LiveObjects.h"

namespace {

using QueryImageNameFunction = BOOL(WINAPI*)(HANDLE process, DWORD flags, LPSTR name, PDWORD size);

QueryImageNameFunction QueryImageName() {
  static const auto function = reinterpret_cast<QueryImageNameFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "QueryFullProcessImageNameA")));
  return function;
}

// The least right that tells both, where the system knows it (Vista on).
DWORD QueryRight() {
  static const DWORD right =
      LOBYTE(LOWORD(GetVersion())) >= 6 ? PROCESS_QUERY_LIMITED_INFORMATION : PROCESS_QUERY_INFORMATION;
  return right;
}

// A process handle, closed on every path.
class OpenedProcess {
 public:
  explicit OpenedProcess(uint32_t processId) : handle_(OpenProcess(QueryRight(), FALSE, processId)) {
    if (handle_) CountCreated(LiveObject::Process);
  }
  ~OpenedProcess() {
    if (handle_ && CloseHandle(handle_)) CountReleased(LiveObject::Process);
  }
  OpenedProcess(const OpenedProcess&) = delete;
  OpenedProcess& operator=(const OpenedProcess&) = delete;
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<uint64_t> Win32ProcessImages::CreationTime(uint32_t processId) const {
  if (!QueryImageName()) return std::nullopt;
  OpenedProcess process(processId);
  FILETIME created, exited, kernel, user;
  if (!process.Handle() || !GetProcessTimes(process.Handle(), &created, &exited, &kernel, &user)) return std::nullopt;
  return (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

std::optional<std::string> Win32ProcessImages::ImagePath(uint32_t processId) const {
  const QueryImageNameFunction query = QueryImageName();
  if (!query) return std::nullopt;
  OpenedProcess process(processId);
  if (!process.Handle()) return std::nullopt;
  std::string path(MAX_PATH, '\0');
  DWORD size = static_cast<DWORD>(path.size());
  // Win32 paths, not the kernel's device names (flags 0).
  if (!query(process.Handle(), 0, &path[0], &size) || size == 0) return std::nullopt;
  path.resize(size);
  return path;
}
