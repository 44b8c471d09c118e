#include "scheduler/DueOrder.h"

#include <algorithm>
#include <numeric>

void SortDistinct(std::vector<std::string>& lines, const Collation& collation) {
  std::vector<std::string> keys(lines.size());
  bool keyed = true;
  for (size_t i = 0; keyed && i < lines.size(); ++i) keyed = collation.AppendSortKeyIgnoringCase(lines[i], keys[i]);
  // Negative, zero or positive as lines `a` and `b` compare.
  const auto compare = [&](size_t a, size_t b) {
    return keyed ? keys[a].compare(keys[b]) : collation.CompareIgnoringCase(lines[a], lines[b]);
  };
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
  order.erase(std::unique(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) == 0; }),
              order.end());
  std::vector<std::string> sorted;
  sorted.reserve(order.size());
  for (size_t line : order) sorted.push_back(std::move(lines[line]));
  lines = std::move(sorted);
}
