#include "control/ModuleReport.h"

namespace {

const char kLineEnd[] = "\r\n";
const char kHeader[] = "Module Name\tGlobal\tProcess\tSize\tFull Path ";

// A row read back from the list may have fewer sub-items than designed.
std::string SubItemOrEmpty(const ModuleRowTexts& row, int index) {
  const size_t at = static_cast<size_t>(index);
  return at < row.subItems.size() ? row.subItems[at] : std::string();
}

}  // namespace

std::string ModuleReportTitle(const std::string& fullName) { return "Information on " + fullName + ":"; }

std::string ModuleReport(const std::string& fullName, const std::vector<ModuleRowTexts>& rows) {
  std::string report = ModuleReportTitle(fullName) + kLineEnd + kLineEnd + kHeader + kLineEnd;
  for (const ModuleRowTexts& row : rows) {
    report += row.caption + "  \t" + SubItemOrEmpty(row, kGlobalCountSubItem) + "\t" +
              SubItemOrEmpty(row, kProcessCountSubItem) + "\t" + SubItemOrEmpty(row, kSizeSubItem) + "\t" +
              SubItemOrEmpty(row, kPathSubItem) + kLineEnd;
  }
  return report;
}
