#include "monitor/Win32ProcessImages.h"

#include <windows.h>

#include "platform/ProcessHandle.h"

namespace {

using QueryImageNameFunction = BOOL(WINAPI*)(HANDLE process, DWORD flags, LPSTR name, PDWORD size);

QueryImageNameFunction QueryImageName() {
  static const auto function = reinterpret_cast<QueryImageNameFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "QueryFullProcessImageNameA")));
  return function;
}

}  // namespace

std::optional<uint64_t> Win32ProcessImages::CreationTime(uint32_t processId) const {
  if (!QueryImageName()) return std::nullopt;
  return ProcessHandle(processId, ProcessQueryRight()).CreationTime();
}

std::optional<std::string> Win32ProcessImages::ImagePath(uint32_t processId) const {
  const QueryImageNameFunction query = QueryImageName();
  if (!query) return std::nullopt;
  const ProcessHandle process(processId, ProcessQueryRight());
  if (!process.Get()) return std::nullopt;
  std::string path(MAX_PATH, '\0');
  DWORD size = static_cast<DWORD>(path.size());
  // Win32 paths, not the kernel's device names (flags 0).
  if (!query(process.Get(), 0, &path[0], &size) || size == 0) return std::nullopt;
  path.resize(size);
  return path;
}
