#include "monitor/ProcessRowText.h"

#include <utility>

#include "base/PlainText.h"
#include "platform/PathName.h"

std::string PriorityName(int32_t basePriority) {
  switch (basePriority) {
    case 4:
      return "Idle";
    case 8:
      return "Normal";
    case 13:
      return "High";
    case 24:
      return "Real";
    default:
      return "?: " + std::to_string(basePriority);
  }
}

std::string ProcessCaption(const std::string& exeFile) { return UpperAscii(std::string(FileNameOf(exeFile))); }

ProcessRowTexts MakeProcessRow(uint32_t processId, uint32_t moduleId, int32_t priClassBase, std::string fullName) {
  ProcessRowTexts row;
  row.caption = ProcessCaption(fullName);
  row.subItems = {HexText(processId), HexText(moduleId), PriorityName(priClassBase), std::move(fullName)};
  row.data = processId;
  return row;
}
