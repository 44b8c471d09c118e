#include "control/ModuleReport.h"

namespace {

const char kLineEnd[] = "\r\n";
const char kHeader[] = "Module Name\tGlobal\tProcess\tSize\tFull Path ";

// The module list's sub-items: global count, process count, size, path.
const size_t kSubItems = 4;

// A row read back from the list may have fewer sub-items than designed.
std::string SubItemOrEmpty(const RowTexts& row, size_t at) {
  return at < row.subItems.size() ? row.subItems[at] : std::string();
}

}  // namespace

std::string ModuleReportTitle(const std::string& fullName) { return "Information on " + fullName + ":"; }

std::string ModuleReport(const std::string& fullName, const std::vector<RowTexts>& rows) {
  std::string report = ModuleReportTitle(fullName) + kLineEnd + kLineEnd + kHeader + kLineEnd;
  for (const RowTexts& row : rows) {
    report += row.caption + "  ";
    for (size_t at = 0; at < kSubItems; ++at) report += "\t" + SubItemOrEmpty(row, at);
    report += kLineEnd;
  }
  return report;
}
