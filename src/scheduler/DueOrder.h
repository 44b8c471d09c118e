#pragma once
// The lines of the due list, in its order: sorted by the collation with
// letter case ignored, one entry for lines that it finds equal.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Collation.h"

// Copies of lines, handed out sorted and once for lines the collation finds
// equal (the first one added stays). With the collation's sort keys each
// line costs one call to it rather than one per comparison.
class DistinctLines {
 public:
  explicit DistinctLines(const Collation& collation) : collation_(collation) {}

  void Add(std::string_view line);
  void Clear();
  // Valid while the lines are neither added to nor cleared.
  std::vector<std::string_view> Sorted() const;

 private:
  std::string_view Line(size_t index) const;
  std::string_view Key(size_t index) const;
  std::vector<std::string_view> SortedByComparisons() const;

  const Collation& collation_;
  bool keyed_ = true;  // until the collation gives no key for a line
  std::string text_;
  std::vector<size_t> lineEnds_;
  std::string keys_;
  std::vector<size_t> keyEnds_;
};
