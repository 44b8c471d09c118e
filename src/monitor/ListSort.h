#pragma once
// The order of a column click: one comparison for both lists, chosen by a
// sort value that encodes the column and whether it is right-aligned.
#include <string>
#include <vector>

#include "platform/Collation.h"

// One row as the comparison sees it; a missing sub-item reads as "".
struct RowTexts {
  std::string caption;
  std::vector<std::string> subItems;
};

// -position for a right-aligned column, else position; column 0 is 0 either way.
int SortValueFor(int columnPosition, bool rightAligned);

// Blanks in front up to 20 characters; a longer text stays whole.
std::string RightAligned20(const std::string& text);

// 0: captions; k > 0: sub-item k-1 as it is; k < 0: sub-item -k-1, both
// right-aligned to 20 so that numbers sort by size. The collation's result
// is returned unchanged.
int CompareListItems(const RowTexts& first, const RowTexts& second, int sortValue, const Collation& collation);
