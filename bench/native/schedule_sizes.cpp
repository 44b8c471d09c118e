// ScheduleNext on a schedule file changed since the last call, so that it
// takes every line anew, against reading the same file line by line, in the
// same run, at two sizes: 10,000 lines of mixed fields, and 100,000 lines all
// due at the next minute, half of them equal to the other half but for letter
// case. Prints one result line for bench.sh per size.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/SystemFiles.h"
#include "scheduler/CronScheduler.h"

namespace {

// A field as people write them: a star, a value, a list or a range.
std::string MixedField(std::mt19937& random, int low, int high) {
  std::uniform_int_distribution<int> pick(low, high);
  int a = pick(random), b = pick(random);
  switch (random() % 4) {
    case 0:
      return "*";
    case 1:
      return std::to_string(a);
    case 2:
      return std::to_string(a) + "," + std::to_string(b);
    default:
      return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
  }
}

std::string MixedSchedule(int lines) {
  static const char* const kWords[] = {"KILL", "RUN 1", "LOG", "HIDE", "SHOW", "#KILL", "&RUN 0"};
  std::mt19937 random(12);
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += kWords[random() % 7];
    for (auto [low, high] : {std::pair{1, 31}, {0, 23}, {0, 59}, {1, 12}, {1, 7}})
      text += ' ' + MixedField(random, low, high);
    text += " C:\\Tools\\TASK" + std::to_string(i) + ".EXE\r\n";
  }
  return text;
}

// Every line due at 10:01; line i and line i + lines/2 differ only in case.
std::string DueSchedule(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    std::string target = "C:\\Program Files\\Tools\\PROGRAM" + std::to_string(i % (lines / 2)) + ".EXE";
    if (i >= lines / 2)
      std::transform(target.begin(), target.end(), target.begin(), [](unsigned char c) { return std::tolower(c); });
    text += "KILL * 10 1 * * " + target + "\r\n";
  }
  return text;
}

// Keeps the reading loop from being optimised away.
volatile size_t keepWork = 0;

double Milliseconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Times ScheduleNext and the line-by-line read alternately over one file.
bool Measure(const char* key, const std::string& text, int rounds) {
  char path[] = "/tmp/vantor-bench-schedule-XXXXXX";
  int descriptor = mkstemp(path);
  if (descriptor < 0) {
    std::perror("mkstemp");
    return false;
  }
  close(descriptor);
  std::ofstream(path, std::ios::binary) << text;

  FakeClock clock;
  clock.Set(10, 0, 0, 500);
  FakeCollation collation;
  FakeCodePages codePages;
  SystemFiles files;
  std::vector<std::string> dueList;
  CronScheduler scheduler(clock, collation, files, codePages, path, dueList);

  // The file changes before each round: with and without an empty line at its end.
  const std::string changed[] = {text, text + "\r\n"};
  std::vector<double> reading, scheduling;
  size_t sink = 0;
  for (int i = 0; i < rounds; ++i) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << changed[i % 2];
    auto start = std::chrono::steady_clock::now();
    {
      std::ifstream file(path, std::ios::binary);
      std::string line;
      while (std::getline(file, line)) sink += line.size();
    }
    reading.push_back(Milliseconds(start));
    start = std::chrono::steady_clock::now();
    TimerArming arming = scheduler.ScheduleNext();
    scheduling.push_back(Milliseconds(start));
    sink += arming.interval;
  }
  std::remove(path);
  keepWork = sink;
  std::printf("@bench %s %.4f %.4f ms %zu bytes, %zu lines due\n", key, Median(scheduling), Median(reading),
              text.size(), dueList.size());
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* quickVariable = std::getenv("VANTOR_BENCH_QUICK");
  const bool quick = (argc > 1 && std::strcmp(argv[1], "--quick") == 0) ||
                     (quickVariable && *quickVariable && std::strcmp(quickVariable, "0") != 0);
  const int rounds = quick ? 1 : 21;
  bool measured = Measure("schedule_10000", MixedSchedule(quick ? 200 : 10000), rounds) &&
                  Measure("schedule_100000_due", DueSchedule(quick ? 200 : 100000), quick ? 1 : 7);
  return measured ? 0 : 1;
}
