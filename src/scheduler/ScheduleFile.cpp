#include "scheduler/ScheduleFile.h"

#include <string_view>

#include "base/PlainText.h"
#include "scheduler/ScheduleLine.h"

namespace {

bool EndsWithLineEnd(std::string_view text) { return !text.empty() && (text.back() == '\r' || text.back() == '\n'); }

}  // namespace

bool AppendScheduleLine(Files& files, const std::string& scheduleFile, const std::string& line) {
  std::string bytes;
  if (!files.Read(scheduleFile, bytes)) return files.AppendByRewriting(scheduleFile, line + kLineEnd);

  size_t textEnd = ScheduleTextEnd(bytes);
  std::string_view text(bytes.data(), textEnd);
  std::string added = (text.empty() || EndsWithLineEnd(text)) ? "" : kLineEnd;
  added += line;
  added += kLineEnd;
  if (textEnd == bytes.size()) return files.AppendByRewriting(scheduleFile, added);

  // Appending behind a Ctrl-Z would hide the line from every reader.
  bytes.insert(textEnd, added);
  return files.Replace(scheduleFile, bytes);
}

LineRemoval RemoveScheduleLine(Files& files, const std::string& scheduleFile, const std::string& line) {
  std::string bytes;
  if (!files.Read(scheduleFile, bytes)) return LineRemoval::NotThere;

  std::string kept;
  kept.reserve(bytes.size());
  bool removed = false;
  for (std::string_view each : ScheduleLinesOf(bytes)) {
    if (each == line) {
      removed = true;
      continue;
    }
    kept.append(each.data(), each.size());
    kept += kLineEnd;
  }
  if (!removed) return LineRemoval::NotThere;
  kept.append(bytes, ScheduleTextEnd(bytes), std::string::npos);
  return files.Replace(scheduleFile, kept) ? LineRemoval::Removed : LineRemoval::NotWritten;
}
