#pragma once
// Numbers as upper-case hexadecimal texts: the process list's identifiers,
// the schedule lock's name, a locale in a message.
#include <cstddef>
#include <cstdint>
#include <string>

// The value's upper-case hexadecimal digits, led by zeros to at least
// `digits`. Written out rather than printed: formatted printing alone would
// add a sixth to the program's size.
std::string HexText(uint64_t value, size_t digits = 8);
