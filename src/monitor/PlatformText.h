#pragma once
// What the lists need of the platform, kept behind interfaces so that the row
// texts and the sort order can be built and tested without windows.
#include <cstdint>
#include <string>

struct NumberFormat {
  virtual ~NumberFormat() = default;
  // A whole number with no decimals, grouped by the user's locale.
  virtual std::string Grouped(int32_t value) const = 0;
};

struct Collation {
  virtual ~Collation() = default;
  // Negative, zero or positive, in the user's collation order.
  virtual int Compare(const std::string& a, const std::string& b) const = 0;
};
