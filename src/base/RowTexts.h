#pragma once
// The texts of one list row, as the list shows them: its caption and its
// sub-items. The monitor fills the lists with them, the sort compares them
// and the module report prints them.
#include <string>
#include <vector>

struct RowTexts {
  std::string caption;
  std::vector<std::string> subItems;
  bool operator==(const RowTexts& other) const { return caption == other.caption && subItems == other.subItems; }
};
