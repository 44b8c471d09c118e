#pragma once
// The texts of one row of the module list, from one module snapshot entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/NumberFormat.h"

// Sizes of szModule and szExePath in a module snapshot entry.
constexpr size_t kModuleNameCapacity = 256;
constexpr size_t kExePathCapacity = 260;

struct ModuleRowTexts {
  std::string caption;                // szModule
  std::vector<std::string> subItems;  // global count, process count, size, path
};

ModuleRowTexts MakeModuleRow(uint32_t globalUsage, uint32_t processUsage, int32_t baseSize,
                             const char* moduleName /* kModuleNameCapacity bytes */,
                             const char* exePath /* kExePathCapacity bytes */, const NumberFormat& numbers);
