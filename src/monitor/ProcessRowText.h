#pragma once
// The texts of one row of the process list, from one process snapshot entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/HexText.h"

// Size of szExeFile in a process snapshot entry, in characters.
constexpr size_t kExeFileCapacity = 260;

// The sub-items of a process row. The selection is remembered across a
// refresh by the process identifier text; the divider shows the full name.
constexpr int kProcessIdSubItem = 0;
constexpr int kModuleIdSubItem = 1;
constexpr int kPrioritySubItem = 2;
constexpr int kFullNameSubItem = 3;

std::string PriorityName(int32_t basePriority);
// A fixed-size field of a snapshot entry: up to its first zero, or the whole
// field when it has none.
template <class Character>
std::basic_string<Character> FixedText(const Character* field, size_t capacity) {
  // The snapshot does not promise a terminator when a name fills the field.
  const Character* end = std::char_traits<Character>::find(field, capacity, Character());
  return std::basic_string<Character>(field, end ? static_cast<size_t>(end - field) : capacity);
}
// The file-name part of a full executable name, a to z upper-cased.
std::string ProcessCaption(const std::string& exeFile);

struct ProcessRowTexts {
  std::string caption;
  std::vector<std::string> subItems;  // process id, module id, priority, full name
  uint32_t data;                      // process identifier
};

// `exeFile` is the entry's szExeFile, in the program's code page.
ProcessRowTexts MakeProcessRow(uint32_t processId, uint32_t moduleId, int32_t priClassBase, std::string exeFile);
