#pragma once
// The texts of one row of the module list, from one module snapshot entry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/RowTexts.h"
#include "platform/NumberFormat.h"

// Sizes of szModule and szExePath in a module snapshot entry, in characters.
constexpr size_t kModuleNameCapacity = 256;
constexpr size_t kExePathCapacity = 260;

// The sub-items of a module row.
constexpr int kGlobalCountSubItem = 0;
constexpr int kProcessCountSubItem = 1;
constexpr int kSizeSubItem = 2;
constexpr int kPathSubItem = 3;

// The caption is szModule; the sub-items are as above.
using ModuleRowTexts = RowTexts;

// `moduleName` and `exePath` are the entry's szModule and szExePath, in the
// program's code page.
ModuleRowTexts MakeModuleRow(uint32_t globalUsage, uint32_t processUsage, int32_t baseSize, std::string moduleName,
                             std::string exePath, const NumberFormat& numbers);
