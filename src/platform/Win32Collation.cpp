#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/Win32Platform.h"

namespace {

// The texts are in the program's code page, UTF-8 where the system honours
// the manifest; without this flag both calls would read them in the code
// page of the user's locale, and fold no letter outside ASCII.
const DWORD kProgramCodePage = LOCALE_USE_CP_ACP;

}  // namespace

int Win32Collation::Compare(std::string_view a, std::string_view b) const {
  // lstrcmpA reads up to a terminator.
  return lstrcmpA(std::string(a).c_str(), std::string(b).c_str());
}

int Win32Collation::CompareIgnoringCase(std::string_view a, std::string_view b) const {
  int lengthA = static_cast<int>(std::min<size_t>(a.size(), INT_MAX));
  int lengthB = static_cast<int>(std::min<size_t>(b.size(), INT_MAX));
  int result =
      CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE | kProgramCodePage, a.data(), lengthA, b.data(), lengthB);
  if (result != 0) return result - CSTR_EQUAL;
  // Only on bad arguments; keep a consistent order all the same.
  int bytes = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return bytes != 0 ? bytes : (a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0);
}

bool Win32Collation::AppendSortKeyIgnoringCase(std::string_view text, std::string& key) const {
  if (text.size() > INT_MAX / 8) return false;
  const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE | kProgramCodePage;
  // An empty text is passed as a terminated one: a length of 0 is refused.
  const char* const source = text.empty() ? "" : text.data();
  const int length = text.empty() ? -1 : static_cast<int>(text.size());
  const size_t start = key.size();
  // A few bytes per character hold most keys; the size is asked only when not.
  int room = 4 * static_cast<int>(text.size()) + 16;
  key.resize(start + static_cast<size_t>(room));
  int written = LCMapStringA(LOCALE_USER_DEFAULT, flags, source, length, &key[start], room);
  if (written == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    room = LCMapStringA(LOCALE_USER_DEFAULT, flags, source, length, nullptr, 0);
    if (room > 0) {
      key.resize(start + static_cast<size_t>(room));
      written = LCMapStringA(LOCALE_USER_DEFAULT, flags, source, length, &key[start], room);
    }
  }
  if (written <= 0) {
    key.resize(start);
    return false;
  }
  key.resize(start + static_cast<size_t>(written) - 1);  // without its terminating zero
  return true;
}
