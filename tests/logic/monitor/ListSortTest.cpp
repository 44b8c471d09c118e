#include "monitor/ListSort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "SortCases.h"
#include "fakes/FakePlatform.h"

namespace {

// Records what reaches the collation and answers with a value of its own.
struct RecordingCollation : Collation {
  mutable std::string first, second;
  int Compare(std::string_view a, std::string_view b) const override {
    first = a;
    second = b;
    return -42;
  }
  int CompareIgnoringCase(std::string_view, std::string_view) const override { return 0; }
};

TEST(SortValueFor, NegatedForRightAlignedColumns) {
  EXPECT_EQ(SortValueFor(0, false), 0);
  EXPECT_EQ(SortValueFor(0, true), 0);
  EXPECT_EQ(SortValueFor(3, true), -3);
  EXPECT_EQ(SortValueFor(4, false), 4);
}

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

}  // namespace
