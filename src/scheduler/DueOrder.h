#pragma once
// The lines of the due list, in its order: sorted by the collation with
// letter case ignored, one entry for lines that it finds equal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Collation.h"

// Copies of lines, handed out sorted and once for lines the collation finds
// equal (the first one added stays). A line that differs from one before it
// only in the case of ASCII letters is left out at once; of the others, with
// the collation's sort keys, each costs one call to the collation rather than
// one per comparison.
class DistinctLines {
 public:
  explicit DistinctLines(const Collation& collation) : collation_(collation) {}

  void Add(std::string_view line);
  void Clear();
  // Valid while the lines are neither added to nor cleared.
  std::vector<std::string_view> Sorted() const;

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t linePlusOne = 0;  // 0: free
  };
  // True when a line equal to `line` but for ASCII case is kept already.
  bool HasAsciiTwin(std::string_view line, uint32_t hash) const;
  void Keep(uint32_t hash, size_t line);
  void Grow();
  std::string_view Line(size_t index) const;
  std::string_view Key(size_t index) const;
  std::vector<std::string_view> SortedByComparisons() const;

  const Collation& collation_;
  bool keyed_ = true;  // until the collation gives no key for a line
  std::string text_;
  std::vector<size_t> lineEnds_;
  std::string keys_;
  std::vector<size_t> keyEnds_;
  std::vector<Slot> slots_;  // the kept lines by their hash with ASCII case folded
};
