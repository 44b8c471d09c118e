#include "monitor/Win32ProcessImages.h"

#include <windows.h>

#include "platform/ProcessHandle.h"

namespace {

using QueryImageNameFunction = BOOL(WINAPI*)(HANDLE process, DWORD flags, LPSTR name, PDWORD size);

QueryImageNameFunction QueryImageName() {
  // Looked up once; a null result is kept as well.
  static const auto function = reinterpret_cast<QueryImageNameFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "QueryFullProcessImageNameA")));
  return function;
}

// The longest path the system allows, in characters, without its terminating zero.
const unsigned long kLongestPath = 32767;

}  // namespace

std::optional<std::string> AskImagePath(const ImageNameQuery& query) {
  // Most paths fit the classic limit: only a call that fails with it is
  // made again, with room for the longest.
  for (unsigned long capacity : {static_cast<unsigned long>(MAX_PATH), kLongestPath}) {
    std::string path(capacity + 1, '\0');
    unsigned long size = capacity + 1;
    if (query(&path[0], size)) {
      if (size == 0 || size > capacity) return std::nullopt;  // no path, or more than was written
      path.resize(size);
      return path;
    }
  }
  return std::nullopt;
}

std::optional<uint64_t> Win32ProcessImages::CreationTime(uint32_t processId) const {
  if (!QueryImageName()) return std::nullopt;
  return ProcessHandle(processId, ProcessQueryRight()).CreationTime();
}

std::optional<std::string> Win32ProcessImages::ImagePath(uint32_t processId) const {
  const QueryImageNameFunction query = QueryImageName();
  if (!query) return std::nullopt;
  const ProcessHandle process(processId, ProcessQueryRight());
  if (!process.Get()) return std::nullopt;
  return AskImagePath([&](char* name, unsigned long& size) {
    DWORD asked = size;
    // Win32 paths, not the kernel's device names (flags 0).
    const bool answered = query(process.Get(), 0, name, &asked) != FALSE;
    size = asked;
    return answered;
  });
}
