/*
 * Finds the running executable's path, or gives an empty string on failure.
 */
#include "platform/Win32Platform.h"

std::string Win32ModulePath::ExecutablePath() const {
  std::string name(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, &name[0], static_cast<DWORD>(name.size()));
    if (length == 0) return std::string();
    // A truncated path fills the buffer, so only a smaller length proves it whole.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);  // cut short: try a larger buffer
  }
}
