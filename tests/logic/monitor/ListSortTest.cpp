/*
 * Checks how a clicked column becomes an order of rows. SortValueFor turns the column and its
 * alignment into a signed sort value, CompareListItems uses that value to pick and pad the two
 * texts for the collation, and KeptOrder returns the row indices in sorted order. One collation
 * here only records the texts it is given; FakeCollation is used where real orders are compared.
 */
#include "monitor/ListSort.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SortCases.h"
#include "fakes/FakePlatform.h"

namespace {

// Records what reaches the collation and answers with a value of its own.
struct RecordingCollation : Collation {
  // Copies, not views, because padded texts may be gone once the comparison returns.
  mutable std::string first, second;
  int Compare(std::string_view a, std::string_view b) const override {
    first = a;
    second = b;
    // An unlikely result for a comparison, so seeing it again proves that the collation's answer
    // is passed on unchanged.
    return -42;
  }
  int CompareIgnoringCase(std::string_view, std::string_view) const override { return 0; }
};

// Zero has no negative, so column 0 cannot carry the right-aligned mark and its captions are
// compared unpadded.
TEST(SortValueFor, NegatedForRightAlignedColumns) {
  EXPECT_EQ(SortValueFor(0, false), 0);
  EXPECT_EQ(SortValueFor(0, true), 0);
  EXPECT_EQ(SortValueFor(3, true), -3);
  EXPECT_EQ(SortValueFor(4, false), 4);
}

// Blanks in front line up the last digits, so a shorter number sorts first when blanks sort before
// digits.
TEST(RightAligned20, BlanksInFrontWithoutCutting) {
  const struct {
    std::string text, aligned;
  } cases[] = {
      {"", std::string(20, ' ')},
      {"999", std::string(17, ' ') + "999"},
      {"12345678901234567890", "12345678901234567890"},
      {"1234567890123456789012345", "1234567890123456789012345"},
  };
  for (const auto& c : cases) EXPECT_EQ(RightAligned20(c.text), c.aligned) << '"' << c.text << '"';
}

TEST(CompareListItems, HandsTheChosenTextsToTheCollationFirstRowFirst) {
  const RowTexts first{"first", {"f0", "f1", "f2"}};
  const RowTexts second{"second", {"s0", "s1", "s2", "s3"}};
  // Sort value 0 picks the caption and n picks sub-item n - 1; a minus sign only adds the padding.
  // So 3 and -3 both read "f2", the second with 18 blanks in front.
  const struct {
    int sortValue;
    std::string a, b;
  } cases[] = {
      {0, "first", "second"},
      {1, "f0", "s0"},
      {3, "f2", "s2"},
      {-1, RightAligned20("f0"), RightAligned20("s0")},
      {-3, RightAligned20("f2"), RightAligned20("s2")},
      {4, "", "s3"},  // the first row has no sub-item 3
      {-4, RightAligned20(""), RightAligned20("s3")},
      {9, "", ""},
  };
  RecordingCollation collation;
  for (const auto& c : cases) {
    EXPECT_EQ(CompareListItems(first, second, c.sortValue, collation), -42) << "sort value " << c.sortValue;
    EXPECT_EQ(collation.first, c.a) << "sort value " << c.sortValue;
    EXPECT_EQ(collation.second, c.b) << "sort value " << c.sortValue;
  }
}

// INT32_MIN has no positive counterpart in 32 bits, so negating it as an int would overflow.
TEST(CompareListItems, MostNegativeSortValueReadsAMissingSubItem) {
  RecordingCollation collation;
  CompareListItems({"a", {"x"}}, {"b", {"y"}}, INT32_MIN, collation);
  EXPECT_EQ(collation.first, std::string(20, ' '));
}

TEST(CompareListItems, ColumnClickOrders) {
  FakeCollation collation;
  for (const SortCase& c : SharedSortCases()) {
    EXPECT_EQ(SortedCaptions(c.rows, c.sortValue, collation), c.expectedCaptions) << c.name;
  }
}

TEST(KeptOrder, NoClickYetKeepsTheSnapshotOrder) {
  FakeCollation collation;
  const std::vector<RowTexts> rows = {{"B.EXE", {}}, {"A.EXE", {}}, {"C.EXE", {}}};
  // No sort value differs from 0: the first keeps 0, 1, 2, the second sorts by caption and puts
  // A.EXE, index 1, in front.
  EXPECT_EQ(KeptOrder(rows, std::nullopt, collation), (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(KeptOrder(rows, 0, collation), (std::vector<size_t>{1, 0, 2}));
}

TEST(KeptOrder, RowsOfEqualTextsKeepTheirSnapshotOrder) {
  // Enough rows that an unstable sort moves equal ones about.
  std::vector<RowTexts> rows;
  std::vector<size_t> twinsFirst, rest;
  for (size_t i = 0; i < 40; ++i) {
    // Rows 1, 4, 7 up to 37 become ZED, 13 in all, scattered among 27 twins.
    const bool twin = i % 3 != 1;
    rows.push_back({twin ? "TWIN.EXE" : "ZED.EXE", {"Normal", std::to_string(i)}});
    (twin ? twinsFirst : rest).push_back(i);
  }
  std::vector<size_t> byName = twinsFirst;
  byName.insert(byName.end(), rest.begin(), rest.end());
  std::vector<size_t> byPriority(40);
  for (size_t i = 0; i < 40; ++i) byPriority[i] = i;

  FakeCollation collation;
  EXPECT_EQ(KeptOrder(rows, 0, collation), byName) << "process name";
  EXPECT_EQ(KeptOrder(rows, 1, collation), byPriority) << "one priority for all";
  EXPECT_EQ(KeptOrder(rows, -1, collation), byPriority) << "right-aligned, one text for all";
}

}  // namespace
