/*
 * Checks the sorting of list rows from the bottom up: the sort value made for a column, the text
 * that value picks from a row, and the order KeptOrder returns. KeptOrder gives row indices and
 * not rows, so expected orders are lists of positions in the snapshot. FakeCollation compares
 * plain bytes, which keeps the results the same under any locale.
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

// Zero has no negative, so the caption column sorts the same way whether or not it is
// right-aligned.
TEST(SortValueFor, NegatedForRightAlignedColumns) {
  EXPECT_EQ(SortValueFor(0, false), 0);
  EXPECT_EQ(SortValueFor(0, true), 0);
  EXPECT_EQ(SortValueFor(3, true), -3);
  EXPECT_EQ(SortValueFor(4, false), 4);
}

// Padding lets numbers compare as text: unpadded, "10" sorts before "9", but with blanks in front
// "9" comes first, because a blank sorts before a digit.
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

TEST(SortText, TheCaptionASubItemOrASubItemRightAlignedTo20) {
  const std::string caption = "first";
  const std::vector<std::string> subItems = {"f0", "f1", "f2"};
  const std::string blanks18(18, ' ');
  // Sort value n or -n picks sub-item n - 1, so 3 and -3 both read "f2". INT32_MIN is included
  // because negating it overflows an int32_t.
  const struct {
    int sortValue;
    std::string text;
  } cases[] = {
      {0, "first"},
      {1, "f0"},
      {3, "f2"},
      {-1, blanks18 + "f0"},
      {-3, blanks18 + "f2"},
      {4, ""},  // no sub-item 3
      {-4, std::string(20, ' ')},
      {9, ""},
      {INT32_MIN, std::string(20, ' ')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SortText(caption, subItems, c.sortValue), c.text) << "sort value " << c.sortValue;
}

TEST(KeptOrder, ColumnClickOrders) {
  FakeCollation collation;
  for (const SortCase& c : SharedSortCases()) {
    EXPECT_EQ(SortedCaptions(c.rows, c.sortValue, collation), c.expectedCaptions) << c.name;
  }
}

TEST(KeptOrder, NoClickYetKeepsTheSnapshotOrder) {
  FakeCollation collation;
  const std::vector<RowTexts> rows = {{"B.EXE", {}}, {"A.EXE", {}}, {"C.EXE", {}}};
  // No sort value is not the same as 0, which sorts by caption and puts A.EXE, row 1, first.
  EXPECT_EQ(KeptOrder(rows, std::nullopt, collation), (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(KeptOrder(rows, 0, collation), (std::vector<size_t>{1, 0, 2}));
}

TEST(KeptOrder, RowsOfEqualTextsKeepTheirSnapshotOrder) {
  // Enough rows that an unstable sort moves equal ones about.
  std::vector<RowTexts> rows;
  std::vector<size_t> twinsFirst, rest;
  for (size_t i = 0; i < 40; ++i) {
    // Rows 1, 4, 7 and so on are ZED.EXE; the others are twins, so the two names are interleaved.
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
  // A negative value only changes the alignment and does not reverse the order, so equal rows
  // still rise from 0 to 39.
  EXPECT_EQ(KeptOrder(rows, -1, collation), byPriority) << "right-aligned, one text for all";
}

}  // namespace
