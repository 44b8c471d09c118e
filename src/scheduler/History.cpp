#include "scheduler/History.h"

#include <cstdio>

#include "platform/PathName.h"

namespace {

const char kLineEnd[] = "\r\n";

// `keepTabs`: the last field may hold tabs, the ones before it may not.
void AppendField(std::string& record, std::string_view text, bool keepTabs) {
  for (char c : text) record += c == '\r' || c == '\n' || (c == '\t' && !keepTabs) ? ' ' : c;
}

std::string_view WithoutLineEnd(std::string_view words) {
  while (!words.empty() && (words.back() == '\r' || words.back() == '\n' || words.back() == ' '))
    words.remove_suffix(1);
  return words;
}

}  // namespace

std::string HistoryFileNameFor(const std::string& scheduleFileName) {
  return FileNameWithExtension(scheduleFileName, ".log");
}

std::string HistoryMinuteText(const LocalDate& date, int minute) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", date.year, date.month, date.day, minute / 60,
                minute % 60);
  return text;
}

std::string HistoryRecord(const LocalDate& date, int minute, std::string_view outcome, std::string_view line) {
  std::string record = HistoryMinuteText(date, minute);
  record += '\t';
  AppendField(record, outcome, false);
  record += '\t';
  AppendField(record, line, true);
  record += kLineEnd;
  return record;
}

std::string DoneWithProcess(uint32_t processId) { return "done pid " + std::to_string(processId); }
std::string DoneWithLog(std::string_view logFile) { return "done log " + std::string(logFile); }
std::string DoneWithoutProcess() { return "done"; }
std::string NoProcessOutcome() { return "no process of that name"; }
std::string FailedOutcome(std::string_view words) { return "failed: " + std::string(WithoutLineEnd(words)); }

std::string CaughtUpOutcome(const LocalDate& firstDate, int firstMinute, const LocalDate& lastDate, int lastMinute) {
  return "caught up the minutes " + HistoryMinuteText(firstDate, firstMinute) + " to " +
         HistoryMinuteText(lastDate, lastMinute);
}

std::string ClockSetAnewOutcome(const LocalDate& lastSeenDate, int lastSeenMinute) {
  return "clock set anew: the minutes since " + HistoryMinuteText(lastSeenDate, lastSeenMinute) + " skipped";
}

std::string TookOverOutcome() { return "took the schedule over from another copy"; }
std::string NotRemovedOutcome() { return "failed: one-shot line not removed from the schedule"; }

History::History(Files& files, std::string fileName) : files_(files), fileName_(std::move(fileName)) {}

std::string History::OlderFileName() const { return FileNameWithExtension(fileName_, ".1.log"); }

bool History::Append(const std::string& record) noexcept {
  try {
    const FileStamp stamp = files_.Stamp(fileName_);
    // A rename that fails leaves the file to grow a little more, rather
    // than lose the record: the next record tries again.
    if (stamp.exists && stamp.size > 0 && stamp.size + record.size() > kLimit)
      (void)files_.Rename(fileName_, OlderFileName());
    return files_.AppendInPlace(fileName_, record);
  } catch (...) {
    return false;
  }
}

std::optional<std::string> LastResultOf(std::string_view historyText, std::string_view line) {
  std::optional<std::string> last;
  size_t start = 0;
  while (start < historyText.size()) {
    size_t end = historyText.find('\n', start);
    if (end == std::string_view::npos) end = historyText.size();
    std::string_view record = historyText.substr(start, end - start);
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    const size_t first = record.find('\t');
    const size_t second = first == std::string_view::npos ? first : record.find('\t', first + 1);
    if (second != std::string_view::npos && record.substr(second + 1) == line) {
      std::string result(record.substr(0, second));
      result[first] = ' ';
      last = std::move(result);
    }
    start = end + 1;
  }
  return last;
}
