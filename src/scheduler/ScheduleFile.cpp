#include "scheduler/ScheduleFile.h"

#include <string_view>

#include "base/PlainText.h"
#include "scheduler/ScheduleEncoding.h"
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

bool AppendScheduleLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                        const std::string& line) {
  std::string bytes;
  // The line begins the file, in the program's own code page.
  if (!files.Read(scheduleFile, bytes) || bytes.empty())
    return files.AppendByRewriting(scheduleFile, WithByteOrderMark({}, line + kLineEnd));

  ScheduleCoding coding(codePages, bytes);
  std::string written;
  const bool turned = !coding.WriteLine(line, written);
  if (turned) {
    if (!coding.TurnToMarkedUtf8(bytes)) return false;
    written = line;
  }
  size_t textEnd = ScheduleTextEnd(bytes);
  std::string_view text(bytes.data(), textEnd);
  text.remove_prefix(ByteOrderMarkOf(text).size());
  std::string added = (text.empty() || EndsWithLineEnd(text)) ? "" : kLineEnd;
  added += written;
  added += kLineEnd;
  if (textEnd == bytes.size() && !turned) return files.AppendByRewriting(scheduleFile, added);

  // Appending behind a Ctrl-Z would hide the line from every reader.
  bytes.insert(textEnd, added);
  return files.Replace(scheduleFile, bytes);
}

LineRemoval RemoveScheduleLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                               const std::string& line) {
  std::string bytes;
  if (!files.Read(scheduleFile, bytes)) return LineRemoval::NotThere;

  const ScheduleCoding coding(codePages, bytes);
  std::string kept, buffer;
  kept.reserve(bytes.size());
  bool removed = false;
  for (std::string_view each : ScheduleLinesOf(bytes)) {
    if (coding.ReadLine(each, buffer) == line) {
      removed = true;
      continue;
    }
    kept.append(each.data(), each.size());
    kept += kLineEnd;
  }
  if (!removed) return LineRemoval::NotThere;
  kept.append(bytes, ScheduleTextEnd(bytes), std::string::npos);
  std::string text = WithByteOrderMark(bytes, kept);
  if (!coding.Finish(text)) return LineRemoval::NotWritten;
  return files.Replace(scheduleFile, text) ? LineRemoval::Removed : LineRemoval::NotWritten;
}
