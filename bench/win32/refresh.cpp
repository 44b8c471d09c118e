// One refresh of the process list against the bare snapshot walk that feeds
// it, timed side by side in the same run. Prints both medians and the ratio.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Form1.h"
#include "monitor/Toolhelp.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <class Body>
double Median(int rounds, Body&& body) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    body();
    QueryPerformanceCounter(&end);
    times.push_back(Seconds(start, end));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  TForm1 form(nullptr);
  form.DoCreate();
  if (!ToolhelpBound()) {
    std::fprintf(stderr, "tool-help functions are not available\n");
    return 1;
  }
  // The selected row is remembered and restored, and its module list rebuilt, as in use.
  if (form.ListView1->Count() > 0) form.ListView1->Item(0).SetSelected(true);
  const int rounds = 41;
  int processes = 0;
  // Alternate the two so that both see the same machine.
  std::vector<double> walk, refresh;
  for (int i = 0; i < rounds; ++i) {
    walk.push_back(Median(5, [&] {
      processes = 0;
      WalkProcesses([&](const PROCESSENTRY32&) { ++processes; });
    }));
    refresh.push_back(Median(5, [&] { form.RefreshProcessList(); }));
  }
  std::sort(walk.begin(), walk.end());
  std::sort(refresh.begin(), refresh.end());
  const double walkMedian = walk[walk.size() / 2];
  const double refreshMedian = refresh[refresh.size() / 2];
  std::printf("processes: %d, selected row's modules: %d\n", processes, form.ListView2->Count());
  std::printf("snapshot walk: %.1f us\n", walkMedian * 1e6);
  std::printf("refresh:       %.1f us\n", refreshMedian * 1e6);
  std::printf("ratio refresh/walk: %.2f\n", refreshMedian / walkMedian);
  return 0;
}
