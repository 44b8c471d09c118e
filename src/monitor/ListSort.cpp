#include "monitor/ListSort.h"

#include <cstddef>

namespace {

const std::string& SubItemOrEmpty(const RowTexts& row, size_t index) {
  static const std::string empty;
  return index < row.subItems.size() ? row.subItems[index] : empty;
}

}  // namespace

int SortValueFor(int columnPosition, bool rightAligned) { return rightAligned ? -columnPosition : columnPosition; }

std::string RightAligned20(const std::string& text) {
  constexpr size_t kWidth = 20;
  if (text.size() >= kWidth) return text;
  return std::string(kWidth - text.size(), ' ') + text;
}

int CompareListItems(const RowTexts& first, const RowTexts& second, int sortValue, const Collation& collation) {
  if (sortValue == 0) return collation.Compare(first.caption, second.caption);
  if (sortValue > 0) {
    size_t index = static_cast<size_t>(sortValue) - 1;
    return collation.Compare(SubItemOrEmpty(first, index), SubItemOrEmpty(second, index));
  }
  // -(k + 1) rather than -k - 1, so that the most negative value cannot overflow.
  size_t index = static_cast<size_t>(-(sortValue + 1));
  return collation.Compare(RightAligned20(SubItemOrEmpty(first, index)), RightAligned20(SubItemOrEmpty(second, index)));
}
