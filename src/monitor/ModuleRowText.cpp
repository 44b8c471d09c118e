#include "monitor/ModuleRowText.h"

#include "monitor/ProcessRowText.h"

ModuleRowTexts MakeModuleRow(uint32_t globalUsage, uint32_t processUsage, int32_t baseSize, const char* moduleName,
                             const char* exePath, const NumberFormat& numbers) {
  ModuleRowTexts row;
  row.caption = FixedText(moduleName, kModuleNameCapacity);
  // The counts are shown signed, so 0xFFFFFFFF (a module that is never unloaded) reads -1.
  row.subItems = {std::to_string(static_cast<int32_t>(globalUsage)), std::to_string(static_cast<int32_t>(processUsage)),
                  numbers.Grouped(baseSize), FixedText(exePath, kExePathCapacity)};
  return row;
}
