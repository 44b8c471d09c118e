#include "monitor/ModuleRowText.h"

#include <utility>

ModuleRowTexts MakeModuleRow(uint32_t globalUsage, uint32_t processUsage, int32_t baseSize, std::string moduleName,
                             std::string exePath, const NumberFormat& numbers) {
  ModuleRowTexts row;
  row.caption = std::move(moduleName);
  // The counts are shown signed, so 0xFFFFFFFF (a module that is never unloaded) reads -1.
  row.subItems = {std::to_string(static_cast<int32_t>(globalUsage)), std::to_string(static_cast<int32_t>(processUsage)),
                  numbers.Grouped(baseSize), std::move(exePath)};
  return row;
}
