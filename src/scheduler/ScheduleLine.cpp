/*
 * Gives callers that hold strings the header's view-based parsers, so that both kinds of caller
 * read a line by the same rules.
 */
#include "scheduler/ScheduleLine.h"

namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z

}  // namespace

void NextToken(std::string& line, std::string& word) {
  std::string_view rest = line;
  // Copied before the erase below, because the view points into `line`. `rest` is the tail of
  // `line`, so the difference in size is what was consumed.
  word.assign(NextTokenInView(rest));
  line.erase(0, line.size() - rest.size());
}

int32_t NextNumber(std::string& line) {
  std::string_view rest = line;
  int32_t value = NextNumberInView(rest);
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
