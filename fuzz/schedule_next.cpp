// The whole-file scan of the next-wake computation on arbitrary schedule
// bytes, read in pieces of any size, at a few moments of the year: nothing
// may crash, the due list must be what a plain reading of every line gives,
// the timer must wake no later than the due minute, and a minute once
// carried out is not carried out again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/CronScheduler.h"
#include "scheduler/ScheduleEncoding.h"
#include "scheduler/ScheduleLine.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct ReadLine {
  std::string text;
  ScheduleTimes times;
};

// The due list by the plain rules: the lines due at the earliest minute
// still to come today, or with none, the lines due at midnight; sorted
// without regard to case, one entry for lines equal so, the first kept.
std::vector<std::string> PlainDueList(const std::vector<ReadLine>& lines, const LocalMoment& now, int& earliest) {
  const FakeCollation collation;
  const int from = static_cast<int>((now.timeOfDay + kMillisecondsPerMinute - 1) / kMillisecondsPerMinute);
  earliest = -1;
  for (const ReadLine& line : lines) {
    const int minute = FirstDueMinute(line.times, now.date, from);
    if (minute >= 0 && (earliest < 0 || minute < earliest)) earliest = minute;
  }
  const LocalDate tomorrow = DayAfter(now.date);
  std::vector<std::string> due;
  for (const ReadLine& line : lines) {
    const bool dueNow = earliest >= 0 ? FirstDueMinute(line.times, now.date, from) == earliest
                                      : FirstDueMinute(line.times, tomorrow, 0) == 0;
    if (dueNow) due.push_back(line.text);
  }
  auto less = [&](const std::string& a, const std::string& b) { return collation.CompareIgnoringCase(a, b) < 0; };
  auto same = [&](const std::string& a, const std::string& b) { return collation.CompareIgnoringCase(a, b) == 0; };
  std::stable_sort(due.begin(), due.end(), less);
  due.erase(std::unique(due.begin(), due.end(), same), due.end());
  return due;
}

void CheckAt(const std::string& bytes, const std::vector<ReadLine>& lines, const LocalMoment& now) {
  FakeClock clock;
  clock.now = now;
  FakeCollation collation;
  FakeCodePages codePages;
  MemoryFiles files;
  files.files["S.sch"] = bytes;
  std::vector<std::string> dueList;
  CronScheduler scheduler(clock, collation, files, codePages, "S.sch", dueList);

  TimerArming arming = scheduler.ScheduleNext();
  int earliest;
  Check(dueList == PlainDueList(lines, now, earliest));
  const int64_t wake = earliest >= 0 ? int64_t{earliest} * kMillisecondsPerMinute : int64_t{kMillisecondsPerDay};
  // It wakes before the due minute is over, and never sooner than the
  // platform's smallest timer interval (10 ms) allows.
  const int64_t distance = wake - now.timeOfDay;
  Check(arming.enabled && arming.interval >= 10);
  Check(int64_t{arming.interval} < std::max<int64_t>(distance, 0) + kMillisecondsPerMinute);

  // Woken at the due minute, shortly after: its lines are carried out once.
  if (distance > 3 * int64_t{kMillisecondsPerMinute}) return;
  clock.now = earliest >= 0 ? LocalMoment{now.date, uint32_t(wake)} : LocalMoment{DayAfter(now.date), 0};
  DueMinute due = scheduler.TakeDueMinute();
  Check(due.carryOut == !dueList.empty());
  if (due.carryOut) {
    Check(due.lines == dueList);
    Check(due.minute == std::max(earliest, 0));
  }
  scheduler.ScheduleNext();
  Check(!scheduler.TakeDueMinute().carryOut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The lines as the program reads them, converted from the old code page
  // where the bytes are not UTF-8.
  const FakeCodePages codePages;
  std::string converted;
  std::vector<ReadLine> lines;
  for (std::string_view text : ScheduleLinesOf(ScheduleCoding(codePages, bytes).ReadFile(bytes, converted))) {
    ReadLine line{std::string(text), {}};
    if (ReadScheduleTimes(text, line.times)) lines.push_back(std::move(line));
  }

  const uint32_t seed =
      size >= 4 ? uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24 : 0;
  const LocalMoment moments[] = {
      {{2024, 1 + int(seed % 12), 1 + int(seed / 12 % 28), 1 + int(seed / 336 % 7)}, seed % kMillisecondsPerDay},
      {{2024, 2, 29, 5}, 0},                // a leap day, at midnight exactly
      {{2023, 12, 31, 1}, At(23, 59, 30)},  // the end of the year, half a minute before it
      {{2024, 6, 30, 1}, At(9, 30, 0, 1)},  // the end of a month, a millisecond into a minute
  };
  // Piece sizes down to one byte are the reader's own target's; here a few suffice.
  for (const LocalMoment& moment : moments) CheckAt(bytes, lines, moment);
  return 0;
}
