#include "control/ModuleReport.h"

#include "base/PlainText.h"

namespace {

const char kHeader[] = "Module Name\tGlobal\tProcess\tSize\tFull Path ";
const char kEndedRemark[] = " (this process has ended since it was chosen)";

// The module list's sub-items: global count, process count, size, path.
const size_t kSubItems = 4;

// A row read back from the list may have fewer sub-items than designed.
std::string SubItemOrEmpty(const RowTexts& row, size_t at) {
  return at < row.subItems.size() ? row.subItems[at] : std::string();
}

}  // namespace

// The remark goes after the colon, so that the title still begins as it
// always has and names the process the same way.
std::string ModuleReportTitle(const std::string& fullName, ProcessEnded ended) {
  return "Information on " + fullName + ":" + (ended == ProcessEnded::SinceChosen ? kEndedRemark : "");
}

std::string ModuleReport(const std::string& fullName, ProcessEnded ended, const std::vector<RowTexts>& rows) {
  std::string report = ModuleReportTitle(fullName, ended) + kLineEnd + kLineEnd + kHeader + kLineEnd;
  for (const RowTexts& row : rows) {
    report += row.caption + "  ";
    for (size_t at = 0; at < kSubItems; ++at) report += "\t" + SubItemOrEmpty(row, at);
    report += kLineEnd;
  }
  return report;
}
