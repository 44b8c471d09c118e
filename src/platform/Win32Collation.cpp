#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/Win32Platform.h"

int Win32Collation::Compare(std::string_view a, std::string_view b) const {
  // lstrcmpA reads up to a terminator.
  return lstrcmpA(std::string(a).c_str(), std::string(b).c_str());
}

int Win32Collation::CompareIgnoringCase(std::string_view a, std::string_view b) const {
  int lengthA = static_cast<int>(std::min<size_t>(a.size(), INT_MAX));
  int lengthB = static_cast<int>(std::min<size_t>(b.size(), INT_MAX));
  int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), lengthA, b.data(), lengthB);
  if (result != 0) return result - CSTR_EQUAL;
  // Only on bad arguments; keep a consistent order all the same.
  int bytes = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return bytes != 0 ? bytes : (a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0);
}
