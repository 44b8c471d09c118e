#include "monitor/ProcessRowText.h"

#include <cstring>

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

std::string FixedText(const char* field, size_t capacity) {
  // The snapshot does not promise a terminator when a name fills the field.
  const void* end = std::memchr(field, '\0', capacity);
  size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : capacity;
  return std::string(field, length);
}

std::string ProcessCaption(const std::string& exeFile) { return UpperAscii(std::string(FileNameOf(exeFile))); }

ProcessRowTexts MakeProcessRow(uint32_t processId, uint32_t moduleId, int32_t priClassBase, const char* exeFile) {
  std::string fullName = FixedText(exeFile, kExeFileCapacity);
  ProcessRowTexts row;
  row.caption = ProcessCaption(fullName);
  row.subItems = {HexText(processId), HexText(moduleId), PriorityName(priClassBase), fullName};
  row.data = processId;
  return row;
}
