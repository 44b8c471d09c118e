/*
 * Checks number grouping and text ordering against the real Windows locale functions. Fixed
 * locales give exact expected texts, while the user's own locale is checked only for what holds in
 * any setting. The sort cases come from a header shared with the logic tests, so the Windows
 * collation has to give the same column orders as expected there.
 */
#include "platform/PlatformTextWin32.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../../logic/monitor/SortCases.h"

namespace {

const LCID kEnglishUs = 0x0409;
const LCID kGerman = 0x0407;
const LCID kEnglishIndia = 0x4009;  // groups of three, then of two

// A final 0 in the locale text means that the last group repeats, and it is dropped: "3;2;0"
// becomes 32. Without it a 0 is appended, so "3" becomes 30, one group of three and no more.
TEST(NumberGroupingFromLocale, ConvertsTheLocaleText) {
  const struct {
    const char* grouping;
    UINT value;
  } cases[] = {{"3;0", 3}, {"3;2;0", 32}, {"3", 30}, {"0;0", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(NumberGroupingFromLocale(c.grouping), c.value) << c.grouping;
}

TEST(Win32NumberFormat, GroupsByTheLocale) {
  const struct {
    LCID locale;
    int32_t value;
    const char* text;
  } cases[] = {
      {kEnglishUs, 1234567, "1,234,567"},
      {kEnglishUs, 0, "0"},
      {kEnglishUs, 999, "999"},
      {kEnglishUs, 1000, "1,000"},
      {kEnglishUs, -2147483647 - 1, "-2,147,483,648"},
      {kGerman, 1234567, "1.234.567"},
      {kEnglishIndia, 1234567, "12,34,567"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Win32NumberFormat(c.locale).Grouped(c.value), c.text) << "locale " << c.locale << ", value " << c.value;
  }
}

// Decimals would show up as extra digits, such as 123456700.
TEST(Win32NumberFormat, UserLocaleKeepsEveryDigitAndNoDecimals) {
  std::string text = Win32NumberFormat().Grouped(1234567);
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  EXPECT_EQ(digits, "1234567") << text;
}

TEST(Win32NumberFormat, UnknownLocaleIsRefused) { EXPECT_THROW(Win32NumberFormat(0x7FFF0000), std::runtime_error); }

TEST(Win32Collation, ColumnClickOrders) {
  Win32Collation collation;
  for (const SortCase& c : SharedSortCases()) {
    EXPECT_EQ(SortedCaptions(c.rows, c.sortValue, collation), c.expectedCaptions) << c.name;
  }
}

TEST(Win32Collation, ReturnsTheLocaleOrderNotTheByteOrder) {
  Win32Collation collation;
  // Byte-wise every capital comes before every small letter.
  EXPECT_LT(collation.Compare("ntdll.dll", "VANTOR.EXE"), 0);
  EXPECT_GT(collation.Compare("VANTOR.EXE", "ntdll.dll"), 0);
  EXPECT_EQ(collation.Compare("same", "same"), 0);
  // As plain text 1,000 would come first, since 1 sorts before 9.
  EXPECT_LT(collation.Compare(RightAligned20("999"), RightAligned20("1,000")), 0);
}

}  // namespace
