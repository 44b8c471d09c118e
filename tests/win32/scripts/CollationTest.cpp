// The platform's comparisons of texts, which order the lists and the due
// lines and match a line's target, give the same answers for ASCII texts
// under UTF-8 as under code page 1252: this table runs in a program of each.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/Win32Platform.h"

namespace {

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

TEST(CollationOfAsciiTexts, IsTheSameWhateverTheCodePage) {
  SCOPED_TRACE("code page " + std::to_string(GetACP()));
  const struct {
    const char *a, *b;
    int withCase, ignoringCase;
  } cases[] = {
      {"VANTOR.EXE", "vantor.exe", 1, 0},  // small letters first, where case counts
      {"notepad.exe", "NOTEPAD.EXE", -1, 0},
      {"apple", "Banana", -1, -1},
      {"Zebra", "apple", 1, 1},  // by letter, not by byte
      {"a b", "a1", -1, -1},     // a blank before every digit
      {"10", "9", -1, -1},       // texts, not numbers
      {"_x", "ax", -1, -1},      // marks before letters
      {"KILL * 10 5 * * A.EXE", "KILL * 10 5 * * a.exe", 1, 0},
      {"", "a", -1, -1},
      {"abc", "abcd", -1, -1},
  };
  const Win32Collation collation;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(Sign(collation.Compare(c.a, c.b)), c.withCase);
    EXPECT_EQ(Sign(collation.CompareIgnoringCase(c.a, c.b)), c.ignoringCase);
    // The due list's order, by sort keys.
    std::string keyA, keyB;
    ASSERT_TRUE(collation.AppendSortKeyIgnoringCase(c.a, keyA));
    ASSERT_TRUE(collation.AppendSortKeyIgnoringCase(c.b, keyB));
    EXPECT_EQ(Sign(keyA.compare(keyB)), c.ignoringCase);
    // The main window's test of a copy of this program by its file name.
    EXPECT_EQ(Sign(lstrcmpiA(c.a, c.b)), c.ignoringCase);
  }
}

}  // namespace
