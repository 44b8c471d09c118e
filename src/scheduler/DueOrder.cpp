#include "scheduler/DueOrder.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct HashFoldingAscii {
  size_t operator()(std::string_view text) const {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(FoldedAscii(c))) * 16777619u;
    return hash;
  }
};

struct EqualFoldingAscii {
  bool operator()(std::string_view a, std::string_view b) const {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldedAscii(x) == FoldedAscii(y); });
  }
};

}  // namespace

void SortDistinct(std::vector<std::string_view>& lines, const Collation& collation) {
  // A sort key is what costs: about 2 µs a line under Wine. Lines equal but
  // for the case of ASCII letters, which the collation finds equal too, are
  // left out before any is asked for; with 100,000 due lines, half of them
  // such twins, that halves the 225 ms the keys took.
  std::unordered_set<std::string_view, HashFoldingAscii, EqualFoldingAscii> seen(lines.size());
  std::vector<size_t> order;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (seen.insert(lines[i]).second) order.push_back(i);
  }
  // Each key made in one string and copied at its own size: grown in place,
  // each kept room for four times its line, 11 MB for 50,000 lines.
  std::vector<std::string> keys(lines.size());
  std::string key;
  bool keyed = true;
  for (auto line = order.begin(); keyed && line != order.end(); ++line) {
    key.clear();
    keyed = collation.AppendSortKeyIgnoringCase(lines[*line], key);
    keys[*line] = key;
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
