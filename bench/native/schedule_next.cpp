// ScheduleNext over a schedule of 10,000 lines that changed since the last
// call, so that it takes every line anew, against merely reading the same
// file line by line, in the same run. The ratio is to stay at or under 4.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/SystemFiles.h"
#include "scheduler/CronScheduler.h"

namespace {

// Two of the five outcomes give a star, so a field is open about two times in five. The two values
// of a list are drawn separately and may be equal or descend. A range draws its end from its own
// start upwards, so it cannot run backwards: for 1 to 7 with a = 5, b is 5 + random() % 3, which
// is 5, 6 or 7.
std::string Field(std::mt19937& random, int first, int last) {
  auto value = [&] { return std::to_string(first + int(random() % unsigned(last - first + 1))); };
  switch (random() % 5) {
    case 0:
    case 1:
      return "*";
    case 2:
      return value();
    case 3:
      return value() + "," + value();
    default: {
      int a = first + int(random() % unsigned(last - first + 1));
      int b = a + int(random() % unsigned(last - a + 1));
      return std::to_string(a) + "-" + std::to_string(b);
    }
  }
}

std::string ScheduleOf(int count) {
  static const char* const kActions[] = {"KILL", "RUN 0", "RUN 2", "LOG", "HIDE", "SHOW", "#KILL"};
  // The fixed seed makes each run of one build measure the same schedule, so its figures can be
  // compared.
  std::mt19937 random(1997);
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    bytes += kActions[random() % 7];
    bytes += ' ' + Field(random, 1, 31) + ' ' + Field(random, 0, 23) + ' ' + Field(random, 0, 59) + ' ' +
             Field(random, 1, 12) + ' ' + Field(random, 1, 7);
    bytes += " C:\\Program Files\\Tools\\PROGRAM" + std::to_string(i) + ".EXE\r\n";
  }
  return bytes;
}

template <class F>
double Milliseconds(F&& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes its values by copy, so sorting leaves the caller's order alone. It needs at least one
// value; of 31 it returns the one at index 15.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const int kLines = 10000;
  const int kRepetitions = 31;
  char path[] = "/tmp/vantor-bench-XXXXXX";
  int descriptor = mkstemp(path);
  if (descriptor < 0) {
    std::perror("mkstemp");
    return 1;
  }
  close(descriptor);
  std::string bytes = ScheduleOf(kLines);
  std::ofstream(path, std::ios::binary) << bytes;

  FakeClock clock;  // a Friday
  clock.Set(10, 0);
  FakeCollation collation;
  FakeCodePages codePages;  // the program in UTF-8: the file's bytes are checked at every change
  SystemFiles files;
  std::vector<std::string> dueList;
  CronScheduler scheduler(clock, collation, files, codePages, path, dueList);

  static char readBuffer[8192];  // the same buffer every time, wherever the heap stands
  // The file changes before each call: with and without an empty line at its end.
  const std::string changed[] = {bytes, bytes + "\r\n"};
  std::vector<double> reading, scheduling, unchanged, wholeFile;
  std::string whole;
  size_t sink = 0;
  auto scheduleNext = [&] {
    TimerArming arming = scheduler.ScheduleNext();
    sink += arming.interval + dueList.size();
  };
  for (int i = 0; i < kRepetitions; ++i) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << changed[i % 2];
    reading.push_back(Milliseconds([&] {
      std::ifstream file;
      file.rdbuf()->pubsetbuf(readBuffer, sizeof readBuffer);
      file.open(path, std::ios::binary);
      std::string line;
      while (std::getline(file, line)) sink += line.size();
    }));
    wholeFile.push_back(Milliseconds([&] {
      files.Read(path, whole);
      sink += whole.size();
    }));
    scheduling.push_back(Milliseconds(scheduleNext));
    unchanged.push_back(Milliseconds(scheduleNext));
  }
  std::remove(path);

  double read = Median(reading);
  double next = Median(scheduling);
  std::printf("schedule of %d lines, %zu bytes; due at the next minute: %zu lines\n", kLines, bytes.size(),
              dueList.size());
  std::printf("reading line by line: %8.3f ms (median of %d)\n", read, kRepetitions);
  std::printf("reading it whole:     %8.3f ms (median of %d; for comparison)\n", Median(wholeFile), kRepetitions);
  std::printf("ScheduleNext:         %8.3f ms (median of %d)\n", next, kRepetitions);
  std::printf("  the file unchanged: %8.3f ms (median of %d; for comparison)\n", Median(unchanged), kRepetitions);
  std::printf("ratio:                %8.2f (limit 4.00)%s\n", next / read, next / read > 4.0 ? "  OVER THE LIMIT" : "");
  return sink == 0;  // keeps the work from being optimised away
}
