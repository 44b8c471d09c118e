#include <climits>
#include <string>

#include "platform/Win32Platform.h"

namespace {

// The system locale's, asked of the locale: with UTF-8 declared, GetACP()
// answers 65001. Zero for a locale that has none.
UINT SystemOldCodePage() {
  DWORD codePage = 0;
  const int got = GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                 reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(WCHAR));
  return got ? codePage : 0;
}

bool ToWide(UINT codePage, DWORD flags, std::string_view bytes, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  if (bytes.size() > INT_MAX / 2) return false;
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
  if (size <= 0) return false;
  wide.resize(static_cast<size_t>(size));
  return MultiByteToWideChar(codePage, flags, bytes.data(), length, &wide[0], size) == size;
}

// Appends; `usedDefault` is asked for only where the code page allows it.
bool FromWide(UINT codePage, DWORD flags, const std::wstring& wide, std::string& bytes, BOOL* usedDefault) {
  if (wide.empty()) return true;
  if (wide.size() > INT_MAX / 4) return false;
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, usedDefault);
  if (size <= 0 || (usedDefault && *usedDefault)) return false;
  const size_t start = bytes.size();
  bytes.resize(start + static_cast<size_t>(size));
  if (WideCharToMultiByte(codePage, flags, wide.data(), length, &bytes[start], size, nullptr, nullptr) == size)
    return true;
  bytes.resize(start);
  return false;
}

}  // namespace

Win32CodePages::Win32CodePages() : Win32CodePages(SystemOldCodePage()) {}

Win32CodePages::Win32CodePages(unsigned oldCodePage) : programUtf8_(GetACP() == CP_UTF8), old_(oldCodePage) {}

bool Win32CodePages::Utf8BesideOldCodePage() const {
  return programUtf8_ && old_ != 0 && old_ != CP_UTF8 && IsValidCodePage(old_);
}

bool Win32CodePages::OldToUtf8(std::string_view bytes, std::string& utf8) const {
  std::wstring wide;
  return ToWide(old_, 0, bytes, wide) && FromWide(CP_UTF8, 0, wide, utf8, nullptr);
}

bool Win32CodePages::Utf8ToOld(std::string_view utf8, std::string& bytes) const {
  std::wstring wide;
  BOOL usedDefault = FALSE;
  return ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, wide) &&
         FromWide(old_, WC_NO_BEST_FIT_CHARS, wide, bytes, &usedDefault);
}
