#include "monitor/ListSort.h"

#include <algorithm>
#include <cstddef>

namespace {

const std::string& SubItemOrEmpty(const std::vector<std::string>& subItems, size_t index) {
  // Static, so that the reference returned for a missing sub-item outlives the call.
  static const std::string empty;
  return index < subItems.size() ? subItems[index] : empty;
}

}  // namespace

int SortValueFor(int columnPosition, bool rightAligned) { return rightAligned ? -columnPosition : columnPosition; }

std::string RightAligned20(const std::string& text) {
  constexpr size_t kWidth = 20;
  if (text.size() >= kWidth) return text;
  return std::string(kWidth - text.size(), ' ') + text;
}

std::string SortText(const std::string& caption, const std::vector<std::string>& subItems, int sortValue) {
  if (sortValue == 0) return caption;
  // Column 2 gives 2 and reads subItems[1]; right-aligned it gives -2, and -(-2 + 1) = 1 reads the
  // same one.
  if (sortValue > 0) return SubItemOrEmpty(subItems, static_cast<size_t>(sortValue) - 1);
  // -(k + 1) rather than -k - 1, so that the most negative value cannot overflow.
  return RightAligned20(SubItemOrEmpty(subItems, static_cast<size_t>(-(sortValue + 1))));
}

std::vector<size_t> AscendingPositions(const std::vector<std::string>& texts, const Collation& collation) {
  std::vector<size_t> order(texts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Equal texts keep their order only because the sort is stable and starts from 0 to n-1.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return collation.Compare(texts[a], texts[b]) < 0; });
  return order;
}
