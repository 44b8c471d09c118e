#pragma once
// Whole numbers as the user's locale writes them.
#include <cstdint>
#include <string>

struct NumberFormat {
  virtual ~NumberFormat() = default;
  // No decimals, grouped with the locale's thousands separator.
  virtual std::string Grouped(int32_t value) const = 0;
};
