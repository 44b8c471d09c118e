#pragma once
// The user's order of texts: negative, zero or positive.
#include <string>
#include <string_view>

struct Collation {
  virtual ~Collation() = default;
  // Letter case counting: the order of a column click.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
  // Letter case ignored: the order of the due lines, and zero for lines that
  // count as the same one.
  virtual int CompareIgnoringCase(std::string_view a, std::string_view b) const = 0;
  // Appends to `key` bytes whose order (unsigned, a key that is the start of
  // another first) is the order of CompareIgnoringCase and that equal
  // another key exactly when it finds the texts equal: many texts sort at one
  // call each instead of one per comparison. False, with `key` as it was,
  // where there is no such key.
  virtual bool AppendSortKeyIgnoringCase(std::string_view text, std::string& key) const {
    static_cast<void>(text);
    static_cast<void>(key);
    return false;
  }
};
