// bench_proc_cpu: the CPU time that Linux processes (a program under Wine,
// the Wine server, the display server) spend over a stretch of time, read
// from /proc, and how many bursts of work the first of them made in it.
//
//   bench_proc_cpu SECONDS PID...
//
// Prints "@cpu PID MILLISECONDS" for each process, then "@bursts COUNT" and
// "@period MILLISECONDS" (the median time from one burst to the next) for
// the first. A burst is work after at least kQuietMs without any: for a
// program that refreshes on a timer, one burst per refresh.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kQuietMs = 300;
constexpr int kSampleMs = 5;
constexpr long long kWorkNs = 200 * 1000;  // less is bookkeeping, not work

// User and system time of the whole process, in milliseconds.
double ProcessCpuMs(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) user = std::stoull(field);
    if (number == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Time on the processor of all its threads, in nanoseconds; precise, unlike the ticks above.
long long RunNs(int pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  long long total = 0;
  if (DIR* folder = opendir(tasks.c_str())) {
    while (dirent* entry = readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream file(tasks + "/" + entry->d_name + "/schedstat");
      long long ns = 0;
      if (file >> ns) total += ns;
    }
    closedir(folder);
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_proc_cpu SECONDS PID...\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  std::vector<int> pids;
  for (int i = 2; i < argc; ++i) pids.push_back(std::atoi(argv[i]));

  std::vector<double> before;
  for (int pid : pids) before.push_back(ProcessCpuMs(pid));
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };

  std::vector<double> bursts;
  double lastWork = -kQuietMs;
  long long previous = RunNs(pids[0]);
  while (elapsedMs() < seconds * 1000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSampleMs));
    const long long now = RunNs(pids[0]);
    if (now - previous > kWorkNs) {
      const double at = elapsedMs();
      if (at - lastWork >= kQuietMs) bursts.push_back(at);
      lastWork = at;
    }
    previous = now;
  }

  for (size_t i = 0; i < pids.size(); ++i) {
    const double after = ProcessCpuMs(pids[i]);
    if (before[i] < 0 || after < 0) {
      std::fprintf(stderr, "bench_proc_cpu: process %d is gone\n", pids[i]);
      return 1;
    }
    std::printf("@cpu %d %.1f\n", pids[i], after - before[i]);
  }
  std::vector<double> gaps;
  for (size_t i = 1; i < bursts.size(); ++i) gaps.push_back(bursts[i] - bursts[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  std::printf("@bursts %zu\n@period %.0f\n", bursts.size(), gaps.empty() ? 0.0 : gaps[gaps.size() / 2]);
  return 0;
}
