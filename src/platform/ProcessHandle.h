#pragma once
// A process opened for one task; closed on every path out of it.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/LiveObjects.h"

// The least right that lets a process be asked about itself (its times, its
// image), where the system knows it (Vista on).
inline DWORD ProcessQueryRight() {
  static const DWORD right =
      LOBYTE(LOWORD(GetVersion())) >= 6 ? PROCESS_QUERY_LIMITED_INFORMATION : PROCESS_QUERY_INFORMATION;
  return right;
}

class ProcessHandle {
 public:
  ProcessHandle(uint32_t processId, DWORD access) : handle_(OpenProcess(access, FALSE, processId)) {
    if (handle_) CountCreated(LiveObject::Process);
  }
  ~ProcessHandle() {
    if (handle_ && CloseHandle(handle_)) CountReleased(LiveObject::Process);
  }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;

  // nullptr when the process could not be opened (ended, or access refused).
  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // When the process was created, in the system's units; nothing when it
  // was not opened with a query right.
  std::optional<uint64_t> CreationTime() const {
    FILETIME created, exited, kernel, user;
    if (!handle_ || !GetProcessTimes(handle_, &created, &exited, &kernel, &user)) return std::nullopt;
    return (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
  }

 private:
  HANDLE handle_;
};
