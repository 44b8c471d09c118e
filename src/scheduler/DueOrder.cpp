#include "scheduler/DueOrder.h"

#include <algorithm>
#include <numeric>
#include <string>

void SortDistinct(std::vector<std::string_view>& lines, const Collation& collation) {
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Each key made in one string and copied at its own size: grown in place,
  // each kept room for four times its line, 11 MB for 50,000 lines.
  std::vector<std::string> keys(lines.size());
  std::string key;
  bool keyed = true;
  for (size_t line = 0; keyed && line < lines.size(); ++line) {
    key.clear();
    keyed = collation.AppendSortKeyIgnoringCase(lines[line], key);
    keys[line] = key;
  }
  // Negative, zero or positive as lines `a` and `b` compare.
  const auto compare = [&](size_t a, size_t b) {
    return keyed ? keys[a].compare(keys[b]) : collation.CompareIgnoringCase(lines[a], lines[b]);
  };
  // Stable, so that of equal lines the first that came stays first.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
  order.erase(std::unique(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) == 0; }),
              order.end());
  std::vector<std::string_view> sorted;
  sorted.reserve(order.size());
  for (size_t line : order) sorted.push_back(lines[line]);
  lines = std::move(sorted);
}
