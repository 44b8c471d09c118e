#pragma once
// A process opened for one task; closed on every path out of it.
#include <windows.h>

#include <cstdint>

#include "platform/LiveObjects.h"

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

 private:
  HANDLE handle_;
};
