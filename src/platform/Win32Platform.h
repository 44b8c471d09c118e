#pragma once
// The platform services as Win32 provides them, one class each.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/CodePages.h"
#include "platform/Collation.h"
#include "platform/DateTimeFormat.h"
#include "platform/ModulePath.h"
#include "platform/NumberFormat.h"

class Win32Clock : public Clock {
 public:
  LocalMoment Now() const override;
};

// The user's default locale: lstrcmpA, and CompareStringA with NORM_IGNORECASE.
class Win32Collation : public Collation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
  int CompareIgnoringCase(std::string_view a, std::string_view b) const override;
  // LCMapStringA's sort key with NORM_IGNORECASE, without its terminating zero.
  bool AppendSortKeyIgnoringCase(std::string_view text, std::string& key) const override;
};

// The Grouping member of NUMBERFMT for a LOCALE_SGROUPING text:
// "3;0" -> 3, "3;2;0" -> 32, "3" -> 30 (no repeat of the last group).
UINT NumberGroupingFromLocale(const std::string& grouping);

class Win32NumberFormat : public NumberFormat {
 public:
  // Reads the locale's separators, grouping and negative form once; throws
  // std::runtime_error when the locale has none.
  explicit Win32NumberFormat(LCID locale = LOCALE_USER_DEFAULT);
  std::string Grouped(int32_t value) const override;

 private:
  LCID locale_;
  std::string thousandSeparator_;
  std::string decimalSeparator_;
  UINT grouping_;
  UINT negativeOrder_;
  UINT leadingZero_;
};

// GetDateFormatA with DATE_LONGDATE and GetTimeFormatA with the locale's
// own time format.
class Win32DateTimeFormat : public DateTimeFormat {
 public:
  explicit Win32DateTimeFormat(LCID locale = LOCALE_USER_DEFAULT) : locale_(locale) {}
  std::string LongDate(const LocalMoment& moment) const override;
  std::string LongTime(const LocalMoment& moment) const override;
  std::string ShortTime(const LocalMoment& moment) const override;

 private:
  LCID locale_;
};

// GetModuleFileNameW, in a buffer that grows until the path fits, turned
// into the program's code page.
class Win32ModulePath : public ModulePath {
 public:
  std::string ExecutablePath() const override;
};

// The program's code page as GetACP() tells it, and the system locale's ANSI
// code page as the old one (or another, for tests). Text goes through UTF-16;
// a character without a place in the old code page is refused, not written
// as its nearest look-alike or a question mark.
class Win32CodePages : public CodePages {
 public:
  Win32CodePages();
  explicit Win32CodePages(unsigned oldCodePage);
  bool Utf8BesideOldCodePage() const override;
  bool OldToUtf8(std::string_view bytes, std::string& utf8) const override;
  bool Utf8ToOld(std::string_view utf8, std::string& bytes) const override;
  unsigned OldCodePage() const { return old_; }

 private:
  bool programUtf8_;
  UINT old_;
};

// The system's own words for an error code ("Access is denied."), without
// the line end; "error 5" where the system has none.
std::string SystemErrorText(uint32_t code);

// A text of wide characters in the program's code page: UTF-8 where the
// system honours the manifest's declaration, else the system's own.
std::string ProgramCodePageText(const std::wstring& wide);
