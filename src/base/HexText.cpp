/*
 * Prepends digits lowest first; value 0 with digits 0 gives empty text.
 */
#include "base/HexText.h"

std::string HexText(uint64_t value, size_t digits) {
  std::string text;
  for (; value != 0 || text.size() < digits; value >>= 4) text.insert(text.begin(), "0123456789ABCDEF"[value & 0xF]);
  return text;
}
