#pragma once
// The order of a column click: one comparison for both lists, chosen by a
// sort value that encodes the column and whether it is right-aligned.
#include <cstddef>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "base/RowTexts.h"
#include "platform/Collation.h"

// -position for a right-aligned column, else position; column 0 is 0 either way.
int SortValueFor(int columnPosition, bool rightAligned);

// Blanks in front up to 20 characters; a longer text stays whole.
std::string RightAligned20(const std::string& text);

// The text of a row that a sort value compares: 0, the caption; k > 0,
// sub-item k-1 as it is; k < 0, sub-item -k-1 right-aligned to 20, so that
// numbers sort by size. A missing sub-item reads as "".
std::string SortText(const std::string& caption, const std::vector<std::string>& subItems, int sortValue);

// Positions 0 to n-1 in ascending order of their texts; equal texts keep the
// order they have.
std::vector<size_t> AscendingPositions(const std::vector<std::string>& texts, const Collation& collation);

// The order in which a list shows rows that came in this order, under the
// sort its last column click keeps (none before any click): each entry is
// the position of a row in `rows`. Rows of equal texts keep their order, so
// that the first row of a name is still the one that came first.
template <class Row>
std::vector<size_t> KeptOrder(const std::vector<Row>& rows, const std::optional<int>& sortValue,
                              const Collation& collation) {
  if (!sortValue) {
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    return order;
  }
  std::vector<std::string> texts;
  texts.reserve(rows.size());
  for (const Row& row : rows) texts.push_back(SortText(row.caption, row.subItems, *sortValue));
  return AscendingPositions(texts, collation);
}
