/*
 * Runs the Windows side of the platform layer against the system itself: number, date and time
 * texts, text comparison, the executable's path and file existence. Named locales are compared
 * with exact texts; the user's locale, which differs between machines, is checked only for parts
 * that any setting should show. The comparison tests also tie the sort keys to the direct
 * comparison, since both have to give one order.
 */
#include "platform/Win32Platform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../../logic/monitor/SortCases.h"
#include "platform/SystemFiles.h"

namespace {

const LCID kEnglishUs = 0x0409;
const LCID kGerman = 0x0407;
const LCID kEnglishIndia = 0x4009;  // groups of three, then of two

// The digits list the group sizes from the right. A closing 0 repeats the last size and is left
// out of the value, so "3;0" gives 3; a text without it gets a 0 appended, so "3" gives 30.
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

// Separators vary with the user's settings, so only the digits are compared. Two decimals would
// make them 123456700.
TEST(Win32NumberFormat, UserLocaleKeepsEveryDigitAndNoDecimals) {
  std::string text = Win32NumberFormat().Grouped(1234567);
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  EXPECT_EQ(digits, "1234567") << text;
}

// The constructor itself throws, so no formatter exists for a locale the system does not know.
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
  // Right alignment makes the shorter number sort first; as plain text, 1,000 would precede 999.
  EXPECT_LT(collation.Compare(RightAligned20("999"), RightAligned20("1,000")), 0);
}

TEST(Win32Collation, IgnoringCaseFoldsTheLocaleLettersToo) {
  Win32Collation collation;
  EXPECT_EQ(collation.CompareIgnoringCase("NOTEPAD.EXE", "notepad.exe"), 0);
  EXPECT_EQ(collation.CompareIgnoringCase("\xC4PFEL", "\xE4pfel"), 0);  // A- and a-umlaut
  // By bytes 0xE4 comes after B, but the locale sorts the umlaut next to a.
  EXPECT_LT(collation.CompareIgnoringCase("\xE4pfel", "Birne"), 0);
  EXPECT_LT(collation.CompareIgnoringCase("a", "ab"), 0);
  // The plain comparison still tells the two apart, so it cannot stand in for the one that ignores
  // case.
  EXPECT_NE(collation.Compare("NOTEPAD.EXE", "notepad.exe"), 0);
  // Only the given lengths count, not what follows them.
  const std::string longer = "abcdef";
  // The view is not followed by a null character but by "def", so reading on to a terminator would
  // give a different result.
  EXPECT_EQ(collation.Compare(std::string_view(longer).substr(0, 3), "abc"), 0);
  EXPECT_EQ(collation.CompareIgnoringCase(std::string_view(longer).substr(0, 3), "ABC"), 0);
}

// A sort key lets two texts be ordered by comparing bytes, without asking the locale again. That
// works only if the keys agree with CompareIgnoringCase for every pair, including equal ones.
TEST(Win32Collation, SortKeysOrderAsTheComparisonIgnoringCase) {
  Win32Collation collation;
  // Chosen for places where locale order and byte order part: case, umlauts, hyphens, apostrophes,
  // ligatures and an embedded null, which needs an explicit length. The sharp s literal is split
  // because the following e would otherwise be read as part of the hex escape.
  const std::string texts[] = {"",
                               "a",
                               "A",
                               "ab",
                               "abc",
                               "ABC ",
                               "Birne",
                               "\xE4pfel",  // a-umlaut
                               "\xC4PFEL",
                               "apfel",
                               "co-op",
                               "coop",
                               "it's",
                               "its",
                               "KILL * 9 30 * * C:\\Program Files\\NOTEPAD.EXE",
                               "kill * 9 30 * * c:\\program files\\notepad.exe",
                               "KILL * 9 30 * * C:\\Program Files\\NOTEPAD.EX",
                               "RUN 2 * * * * * x",
                               "10",
                               "9",
                               "stra\xDF"
                               "e",  // sharp s
                               "strasse",
                               std::string("a\0b", 3),
                               "\xE6",  // ae ligature
                               "ae"};
  std::vector<std::string> keys;
  for (const std::string& text : texts) {
    // The key is appended to what the string already holds, so the prefix has to survive; it is
    // cut off again before the keys are compared.
    std::string key = "kept";
    ASSERT_TRUE(collation.AppendSortKeyIgnoringCase(text, key)) << text;
    ASSERT_EQ(key.substr(0, 4), "kept");
    keys.push_back(key.substr(4));
  }
  // Only the direction counts, as the size of a comparison result has no meaning. Both orders of
  // each pair are tried, and each text against itself.
  auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (size_t i = 0; i < keys.size(); ++i) {
    for (size_t j = 0; j < keys.size(); ++j) {
      EXPECT_EQ(sign(keys[i].compare(keys[j])), sign(collation.CompareIgnoringCase(texts[i], texts[j])))
          << '"' << texts[i] << "\" against \"" << texts[j] << '"';
    }
  }
}

TEST(Win32DateTimeFormat, TheLocaleLongDateAndTime) {
  // The date is year, month, day and weekday counted from Sunday as 1, so 6 is Friday. The time is
  // milliseconds since midnight: 14:05:09 and 250 milliseconds is 50709250. The fraction does not
  // appear in the text.
  const LocalMoment moment{{2024, 6, 14, 6}, ((14 * 60 + 5) * 60 + 9) * 1000 + 250};
  const struct {
    LCID locale;
    const char *date, *time;
  } cases[] = {
      {kEnglishUs, "Friday, June 14, 2024", "2:05:09 PM"},
      {kGerman, "Freitag, 14. Juni 2024", "14:05:09"},
  };
  for (const auto& c : cases) {
    Win32DateTimeFormat format(c.locale);
    EXPECT_EQ(format.LongDate(moment), c.date) << "locale " << c.locale;
    EXPECT_EQ(format.LongTime(moment), c.time) << "locale " << c.locale;
  }
}

TEST(Win32DateTimeFormat, UserLocaleNamesTheYearAndTheSeconds) {
  // Day 4 is Wednesday, and the time is 23:58:47. The seconds differ from the hour and the minute,
  // so finding 47 means that the seconds are shown.
  const LocalMoment moment{{1997, 12, 31, 4}, ((23 * 60 + 58) * 60 + 47) * 1000};
  Win32DateTimeFormat format;
  EXPECT_NE(format.LongDate(moment).find("1997"), std::string::npos) << format.LongDate(moment);
  EXPECT_NE(format.LongTime(moment).find("47"), std::string::npos) << format.LongTime(moment);
}

TEST(Win32ModulePath, TheRunningExecutableInFull) {
  const std::string path = Win32ModulePath().ExecutablePath();
  // The buffer is far longer than MAX_PATH, so a deep build folder does not cut the path short.
  // The call returns the length without the terminator, and resizing to it drops the unused rest.
  std::string expected(32768, '\0');
  expected.resize(GetModuleFileNameA(nullptr, &expected[0], static_cast<DWORD>(expected.size())));
  EXPECT_EQ(path, expected);
  // Stops here for a shorter path, because the subtraction below would wrap around and substr
  // would throw.
  ASSERT_GT(path.size(), 4u);
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  EXPECT_EQ(path[1], ':');
}

// A folder counts as existing just as a file does, and a path whose folder is missing gives false
// rather than an error.
TEST(SystemFiles, ExistsForFilesAndFolders) {
  SystemFiles files;
  EXPECT_TRUE(files.Exists(Win32ModulePath().ExecutablePath()));
  EXPECT_TRUE(files.Exists("C:\\windows"));
  EXPECT_FALSE(files.Exists("C:\\no such folder\\no such file.txt"));
}

}  // namespace
