#include "scheduler/ScheduleLine.h"

#include <limits>

#include "platform/PathName.h"

namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view NextTokenIn(std::string_view& line) {
  size_t start = 0;
  while (start < line.size() && IsWordSeparator(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !IsWordSeparator(line[end])) ++end;
  std::string_view word = line.substr(start, end - start);
  line.remove_prefix(end);
  return word;
}

int32_t NextNumberIn(std::string_view& line) {
  size_t start = 0;
  while (start < line.size() && !IsDigit(line[start]) && line[start] != '\r' && line[start] != '\n') ++start;
  line.remove_prefix(start);
  if (line.empty() || !IsDigit(line.front())) return 0;
  const int64_t limit = std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  size_t end = 0;
  for (; end < line.size() && IsDigit(line[end]); ++end) {
    // Saturate rather than wrap, so that a long run never lands inside 0 to 59.
    if (value <= limit) value = value * 10 + (line[end] - '0');
  }
  line.remove_prefix(end);
  return value > limit ? static_cast<int32_t>(limit) : static_cast<int32_t>(value);
}

void NextToken(std::string& line, std::string& word) {
  std::string_view rest = line;
  word.assign(NextTokenIn(rest));
  line.erase(0, line.size() - rest.size());
}

int32_t NextNumber(std::string& line) {
  std::string_view rest = line;
  int32_t value = NextNumberIn(rest);
  line.erase(0, line.size() - rest.size());
  return value;
}

void ParseFieldSet(const std::string& field, FieldSet& set) { set = ParseFieldSetOf(field); }

size_t ScheduleTextEnd(std::string_view bytes) {
  size_t end = bytes.find(kEndOfFile);
  return end == std::string_view::npos ? bytes.size() : end;
}

std::vector<std::string_view> ScheduleLinesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  ForEachScheduleLine(bytes, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

bool ReadScheduleTimes(std::string_view line, ScheduleTimes& times) {
  ScheduleLineReader reader(line);
  if (!reader.ReadAction()) return false;
  times.days = reader.ReadField();
  times.hours = reader.ReadField();
  times.minutes = reader.ReadField();
  times.months = reader.ReadField();
  times.weekdays = reader.ReadField();
  return true;
}

std::string FileNameWithExtension(const std::string& path, const std::string& extension) {
  size_t dot = path.rfind('.');
  if (dot != std::string::npos && dot >= FileNameStart(path)) return path.substr(0, dot) + extension;
  return path + extension;
}
