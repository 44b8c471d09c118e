#pragma once
// The platform's number formatting and collation for the lists.
#include <windows.h>

#include <string>

#include "monitor/PlatformText.h"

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

class Win32Collation : public Collation {
 public:
  int Compare(const std::string& a, const std::string& b) const override;
};
