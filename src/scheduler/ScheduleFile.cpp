#include "scheduler/ScheduleFile.h"

#include <string_view>

#include "base/PlainText.h"
#include "scheduler/ScheduleLine.h"

namespace {

bool EndsWithLineEnd(std::string_view text) { return !text.empty() && (text.back() == '\r' || text.back() == '\n'); }

// The bytes of a file whose text is `text`, in place of one that held `old`:
// after the byte-order mark `old` began with, and after one too when the
// text begins with the bytes of a mark, so that they stay its first line's.
std::string WithByteOrderMark(std::string_view old, std::string_view text) {
  const bool marked = !ByteOrderMarkOf(old).empty() || !ByteOrderMarkOf(text).empty();
  std::string bytes(marked ? kByteOrderMark : std::string_view());
  bytes += text;
  return bytes;
}

}  // namespace

bool AppendScheduleLine(Files& files, const std::string& scheduleFile, const std::string& line) {
  std::string bytes;
  // The line begins the file.
  if (!files.Read(scheduleFile, bytes) || bytes.empty())
    return files.AppendByRewriting(scheduleFile, WithByteOrderMark({}, line + kLineEnd));

  size_t textEnd = ScheduleTextEnd(bytes);
  std::string_view text(bytes.data(), textEnd);
  text.remove_prefix(ByteOrderMarkOf(text).size());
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
  return files.Replace(scheduleFile, WithByteOrderMark(bytes, kept)) ? LineRemoval::Removed : LineRemoval::NotWritten;
}
