#include "scheduler/DueOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"

namespace {

// The same order with no sort keys, which leaves the sort to comparisons.
struct KeylessCollation : FakeCollation {
  bool AppendSortKeyIgnoringCase(std::string_view, std::string&) const override { return false; }
};

// Keys until the first text with an "x", then none.
struct KeysRunOutCollation : FakeCollation {
  bool AppendSortKeyIgnoringCase(std::string_view text, std::string& key) const override {
    return text.find('x') == std::string_view::npos && FakeCollation::AppendSortKeyIgnoringCase(text, key);
  }
};

using Lines = std::vector<std::string_view>;
using Texts = std::vector<std::string>;

Texts SortedOnce(Lines lines, const Collation& collation) {
  SortDistinct(lines, collation);
  return Texts(lines.begin(), lines.end());
}

// What the due list must come to, by one comparison at a time.
Texts ByComparisons(Lines lines, const Collation& collation) {
  std::stable_sort(lines.begin(), lines.end(),
                   [&](std::string_view a, std::string_view b) { return collation.CompareIgnoringCase(a, b) < 0; });
  lines.erase(
      std::unique(lines.begin(), lines.end(),
                  [&](std::string_view a, std::string_view b) { return collation.CompareIgnoringCase(a, b) == 0; }),
      lines.end());
  return Texts(lines.begin(), lines.end());
}

TEST(SortDistinct, SortsIgnoringCaseAndKeepsTheFirstOfEqualLines) {
  const struct {
    const char* name;
    Lines lines;
    Texts expected;
  } cases[] = {
      {"nothing", {}, {}},
      {"one", {"KILL * * * * * A.EXE"}, {"KILL * * * * * A.EXE"}},
      {"case twins and copies",
       {"KILL * * * * * notepad.exe", "HIDE * * * * * CALC.EXE", "KILL * * * * * NOTEPAD.EXE",
        "KILL * * * * * notepad.exe"},
       {"HIDE * * * * * CALC.EXE", "KILL * * * * * notepad.exe"}},
      {"a long shared start, the difference far behind it",
       {"KILL * 10 1 * * C:\\Tools\\PROGRAM-000000002.EXE", "KILL * 10 1 * * C:\\Tools\\PROGRAM-000000001.EXE",
        "KILL * 10 1 * * c:\\tools\\program-000000002.exe", "KILL * 10 1 * * C:\\Tools\\PROGRAM-000000001.EX"},
       {"KILL * 10 1 * * C:\\Tools\\PROGRAM-000000001.EX", "KILL * 10 1 * * C:\\Tools\\PROGRAM-000000001.EXE",
        "KILL * 10 1 * * C:\\Tools\\PROGRAM-000000002.EXE"}},
      {"a line that is the start of others", {"LOG ab", "LOG abc", "LOG a", "LOG A"}, {"LOG a", "LOG ab", "LOG abc"}},
      {"bytes above 127 after every ASCII letter",
       {"LOG \xE4", "LOG z", "LOG \xC4", "LOG Z"},
       {"LOG z", "LOG \xC4", "LOG \xE4"}},
      {"keys alike long after the shared start",
       {"LOG x 0123456789AAAA", "LOG y", "LOG x 0123456789AAAB", "LOG x 0123456789AA", "LOG x 0123456789AAA0",
        "LOG x 0123456789AB", "LOG X 0123456789aaab", "LOG x 0123456789AAAA0"},
       {"LOG x 0123456789AA", "LOG x 0123456789AAA0", "LOG x 0123456789AAAA", "LOG x 0123456789AAAA0",
        "LOG x 0123456789AAAB", "LOG x 0123456789AB", "LOG y"}},
  };
  const FakeCollation keyed;
  const KeylessCollation keyless;
  for (const auto& c : cases) {
    for (const Collation* collation :
         {static_cast<const Collation*>(&keyed), static_cast<const Collation*>(&keyless)}) {
      EXPECT_EQ(SortedOnce(c.lines, *collation), c.expected)
          << c.name << (collation == &keyed ? ", by keys" : ", by comparisons");
    }
  }
}

// Folds the Latin-1 capitals too, as the user's collation does.
struct LatinCollation : Collation {
  static std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        c = static_cast<char>(byte + 0x20);
    }
    return folded;
  }
  int Compare(std::string_view a, std::string_view b) const override { return a.compare(b); }
  int CompareIgnoringCase(std::string_view a, std::string_view b) const override {
    return Folded(a).compare(Folded(b));
  }
  bool AppendSortKeyIgnoringCase(std::string_view text, std::string& key) const override {
    key += Folded(text);
    return true;
  }
};

TEST(SortDistinct, LinesEqualOnlyToTheCollationGiveOneEntryToo) {
  // The second and third differ from the first beyond ASCII letters.
  const Lines lines = {"LOG \xC4pfel", "LOG \xE4PFEL", "LOG \xE4pfel", "LOG apfel", "LOG \xC4PFEL"};
  EXPECT_EQ(SortedOnce(lines, LatinCollation()), (Texts{"LOG apfel", "LOG \xC4pfel"}));
}

TEST(SortDistinct, TwinsButForLetterCaseGiveOneEntryAndOtherBytesCount) {
  // Of a few lengths: the line, its twins in capitals and in small letters,
  // and a line that differs from it only in bit 5 of a byte that is no
  // letter, which stays.
  std::vector<std::string> texts;
  for (size_t size : {0, 1, 6, 7, 8, 9, 17, 70000}) {
    std::string line;
    for (size_t i = 0; i < size; ++i) line += "ab[1@Z"[i % 6];
    std::string capitals = line, smalls = line;
    for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : smalls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    texts.insert(texts.end(), {line, capitals, smalls});
    const size_t sign = line.find_last_of("[1@");
    if (sign != std::string::npos) {
      std::string other = line;
      other[sign] = static_cast<char>(other[sign] ^ 0x20);  // "{", "\x11", "`"
      texts.push_back(other);
    }
  }
  const Lines lines(texts.begin(), texts.end());
  FakeCollation collation;
  EXPECT_EQ(SortedOnce(lines, collation), ByComparisons(lines, collation));
}

TEST(SortDistinct, ManyLinesComeOutAsOneComparisonAtATimeSortsThem) {
  // Lines alike but for a few letters and their case, so that keys share
  // long starts, collide in their first bytes, and many repeat; some twins
  // differ in the case of a Latin-1 letter, which only the Latin collation
  // finds equal.
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    std::string text = "KILL * 10 1 * * C:\\Program Files\\";
    const int letters = 1 + int(random() % 12);
    for (int j = 0; j < letters; ++j) text += "abAB.x\xC4\xE4"[random() % 8];
    texts.push_back(text);
  }
  const Lines lines(texts.begin(), texts.end());
  const FakeCollation collation;
  const Texts expected = ByComparisons(lines, collation);
  ASSERT_GT(lines.size(), expected.size() + 500);  // many equal lines, or the case shows nothing
  // As texts, so that a twin kept in place of the first one shows.
  EXPECT_EQ(SortedOnce(lines, collation), expected);
  EXPECT_EQ(SortedOnce(lines, KeysRunOutCollation()), expected);
  const LatinCollation latin;
  const Texts expectedLatin = ByComparisons(lines, latin);
  ASSERT_GT(expected.size(), expectedLatin.size() + 50);
  EXPECT_EQ(SortedOnce(lines, latin), expectedLatin);
}

}  // namespace
