#include "platform/Win32Platform.h"

std::string Win32ModulePath::ExecutablePath() const {
  // Read in wide characters: in the single-byte form a path cut to the
  // buffer may come back a few bytes short of it in UTF-8, and look whole.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, &name[0], static_cast<DWORD>(name.size()));
    if (length == 0) return std::string();
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);  // cut short: try a larger buffer
  }
  return ProgramCodePageText(name);
}
