#pragma once
// The user's order of texts: negative, zero or positive.
#include <string_view>

struct Collation {
  virtual ~Collation() = default;
  // Letter case counting: the order of a column click.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
  // Letter case ignored: the order of the due lines, and zero for lines that
  // count as the same one.
  virtual int CompareIgnoringCase(std::string_view a, std::string_view b) const = 0;
};
