// The line readers and the whole-line scan on arbitrary bytes: nothing may
// crash, the string and view readers must agree, and the earliest due minute
// must match a plain hour-by-hour scan, and the dispatcher must read a
// trimmed target and a RUN line's program and parameters out of it.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/CronScheduler.h"
#include "scheduler/DueLine.h"
#include "scheduler/ScheduleEncoding.h"
#include "scheduler/ScheduleFile.h"
#include "scheduler/ScheduleLine.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The first due minute from every start, by a plain walk back over the day.
std::vector<int> PlainFirstDueMinutes(const ScheduleTimes& times) {
  std::vector<int> first(kMinutesPerDay + 1, -1);
  for (int minute = kMinutesPerDay - 1; minute >= 0; --minute)
    first[minute] = times.hours[minute / 60] && times.minutes[minute % 60] ? minute : first[minute + 1];
  return first;
}

// ReadScheduleTimes spelled out with the string routines, word by word.
bool PlainScheduleTimes(std::string line, ScheduleTimes& times) {
  if (line.empty()) return false;
  if (line[0] == '#' || line[0] == '&') line.erase(0, 1);
  std::string word;
  NextToken(line, word);
  if (word.empty()) return false;
  if (word[0] == 'R' || word[0] == 'r') NextNumber(line);
  FieldSet* fields[] = {&times.days, &times.hours, &times.minutes, &times.months, &times.weekdays};
  for (FieldSet* field : fields) {
    NextToken(line, word);
    ParseFieldSet(word, *field);
  }
  return true;
}

// The dispatcher's reading: a trimmed target, and for RUN a program that the
// target starts with and parameters that follow it.
void ReadDueLine(const std::string& line) {
  const DueLine due = ParseDueLine(line);
  auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  if (!due.target.empty()) Check(!blankOrControl(due.target.front()) && !blankOrControl(due.target.back()));
  if (due.action != 'R') {
    Check(due.program.empty() && due.parameters.empty());
    return;
  }
  // The program is the whole target, or its start up to a blank or tab,
  // with a blank in that place.
  if (due.program != due.target) {
    Check(!due.program.empty() && due.program.back() == ' ');
    const size_t name = due.program.size() - 1;
    Check(due.target.size() > name && due.target.compare(0, name, due.program, 0, name) == 0);
    Check(due.target[name] == ' ' || due.target[name] == '\t');
  }
  if (!due.parameters.empty()) {
    Check(due.program != due.target && due.target.front() != '"');
    Check(due.target.size() >= due.program.size() + due.parameters.size());
    Check(due.target.compare(due.target.size() - due.parameters.size(), std::string::npos, due.parameters) == 0);
  }
}

void ReadWords(const std::string& bytes) {
  std::string line = bytes;
  std::string_view view = bytes;
  for (size_t step = 0; !line.empty() && step < 64; ++step) {
    size_t before = line.size();
    if (line[0] & 1) {
      std::string word;
      NextToken(line, word);
      Check(NextTokenInView(view) == word);
      for (char c : word) Check(!IsWordSeparator(c));
      if (word.empty()) Check(line.empty());
    } else {
      int32_t number = NextNumber(line);
      Check(NextNumberInView(view) == number);
      Check(number >= 0);
      if (line.size() == before) break;  // stopped at CR or LF
    }
    Check(line == view);
    Check(line.size() <= before);
  }
  FieldSet set;
  ParseFieldSet(bytes, set);
  Check((set.Bits() >> FieldSet::kSize) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadWords(bytes);

  uint32_t seed =
      size >= 4 ? uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24 : 0;
  const LocalDate date{2024, 1 + int(seed % 12), 1 + int(seed / 12 % 31), 1 + int(seed / 372 % 7)};

  std::vector<std::string_view> lines = ScheduleLinesOf(bytes);
  for (std::string_view line : lines) {
    for (char c : line) Check(c != '\r' && c != '\n' && c != 26);
    ReadWords(std::string(line));
    ReadDueLine(std::string(line));
    ScheduleTimes times, plain;
    bool read = ReadScheduleTimes(line, times);
    Check(read == PlainScheduleTimes(std::string(line), plain));
    if (!read) continue;
    Check(times.days == plain.days && times.hours == plain.hours && times.minutes == plain.minutes &&
          times.months == plain.months && times.weekdays == plain.weekdays);
    std::vector<int> first = PlainFirstDueMinutes(times);
    // The answer is a step that changes only right after a due minute: those
    // starts, the first and the last, and both sides of each hour's edge,
    // where the search moves from one hour's minutes to the next.
    for (int from = 0; from <= kMinutesPerDay; ++from) {
      const bool step = from == 0 || from == kMinutesPerDay || first[from - 1] == from - 1 || first[from] == from ||
                        from % 60 == 0 || from % 60 == 59;
      if (!step) continue;
      Check(FirstDueMinute(times.hours, times.minutes, from) == first[from]);
      Check(FirstDueMinute(times, date, from) == (DueOnDate(times, date) ? first[from] : -1));
    }
  }

  // The whole scan, on a moment taken from the input.
  FakeClock clock;
  clock.now = {{2024, 1 + int(seed % 12), 1 + int(seed / 12 % 28), 1 + int(seed / 336 % 7)},
               seed % kMillisecondsPerDay};
  MemoryFiles files;
  files.files["S.sch"] = bytes;
  FakeCollation collation;
  FakeCodePages codePages;
  std::vector<std::string> dueList;
  CronScheduler scheduler(clock, collation, files, codePages, "S.sch", dueList);
  TimerArming arming = scheduler.ScheduleNext();
  // At the latest it wakes in the first minute of tomorrow.
  Check(arming.enabled && arming.interval >= 10);
  Check(arming.interval < kMillisecondsPerDay + kMillisecondsPerMinute);
  for (size_t i = 1; i < dueList.size(); ++i) Check(collation.CompareIgnoringCase(dueList[i - 1], dueList[i]) < 0);

  // Removing a line, as read and handed back by the dispatcher, leaves no
  // copy of it and every other line in place.
  std::string readBuffer, afterBuffer;
  const std::vector<std::string_view> read =
      ScheduleLinesOf(ScheduleCoding(codePages, bytes).ReadFile(bytes, readBuffer));
  if (!read.empty()) {
    const std::string removed(read[0]);
    size_t others = 0;
    for (std::string_view line : read) others += line != removed;
    Check(RemoveScheduleLine(files, codePages, "S.sch", removed) != LineRemoval::NotWritten);
    const std::string& now = files.files["S.sch"];
    std::vector<std::string_view> after = ScheduleLinesOf(ScheduleCoding(codePages, now).ReadFile(now, afterBuffer));
    Check(after.size() == others);
    for (std::string_view line : after) Check(line != removed);
  }
  return 0;
}
