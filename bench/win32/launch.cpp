// bench_launch.exe: starts programs and drives them from outside, as a user
// would, for the measures that need a program of its own.
//
//   bench_launch.exe startup VANTOR [--quick]
//       start-up of VANTOR (a path under this program's folder) until its main
//       window is shown, painted and idle, against bench_controls.exe (the
//       main window's controls in a bare program) started the same way; then
//       private and resident memory after 100 refreshes (clicks on "Single")
//       against the bare program's after its start-up. bench_minimal.exe,
//       one empty window, is measured beside them: what the controls
//       themselves cost.
//   bench_launch.exe compare VANTOR OTHER [--quick]
//       start-up of two builds of Vantor (paths as above) and of
//       bench_controls.exe, alternating in the same rounds, so that the
//       machine's drift over a run slows all three alike: tells what a
//       change costs better than two runs of `startup` one after the other.
//   bench_launch.exe wait TITLE
//       waits until a top-level window titled TITLE is shown, painted and idle.
//   bench_launch.exe interval SECONDS
//       in the shown Vantor window: types SECONDS as the refresh interval and
//       clicks "Start".
//
// Every call on the other program's windows is bounded: a hung program makes
// the benchmark fail, never wait for ever.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Processes.h"

namespace {

const UINT kCallTimeoutMs = 10000;
const double kStartTimeoutSeconds = 60;
// The emulator is still clearing up after a program for a while once it has
// ended; a start in that time is slowed, and whichever program comes next in
// a round pays for the one before it.
const DWORD kSettleMs = 500;

struct WindowSearch {
  DWORD processId;
  const char* title;
  HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
  if (search->processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId) return TRUE;
  }
  if (search->title) {
    // Another program's title is read from the system, without a message to it.
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    if (std::strcmp(title, search->title) != 0) return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND ShownWindow(DWORD processId, const char* title) {
  WindowSearch search{processId, title, nullptr};
  EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK FindUnpainted(HWND window, LPARAM context) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(context) = true;
    return FALSE;
  }
  return TRUE;
}

// Idle: it has handled a message sent after everything it had queued, and no
// window of it is left with a part to paint.
bool PaintedAndIdle(HWND window) {
  DWORD_PTR ignored = 0;
  if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kCallTimeoutMs, &ignored)) return false;
  bool unpainted = GetUpdateRect(window, nullptr, FALSE) != FALSE;
  if (!unpainted) EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

// The program's shown window once it is painted and idle, or null after the
// time-out; `shown`, if given, gets the time it was first seen shown.
HWND WaitShownAndIdle(DWORD processId, const char* title, HANDLE process, double* shown = nullptr) {
  const double deadline = bench::Seconds() + kStartTimeoutSeconds;
  while (bench::Seconds() < deadline) {
    if (process && WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return nullptr;
    HWND window = ShownWindow(processId, title);
    if (window && shown && *shown < 0) *shown = bench::Seconds();
    if (window && PaintedAndIdle(window)) return window;
    Sleep(1);
  }
  return nullptr;
}

struct ChildSearch {
  const char* className;
  const char* text;  // null: any
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<ChildSearch*>(context);
  char name[64] = {}, text[128] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpiA(name, search->className) != 0) return TRUE;
  GetWindowTextA(window, text, sizeof text);
  if (!search->text || std::strcmp(text, search->text) == 0) search->found.push_back(window);
  return TRUE;
}

std::vector<HWND> Children(HWND window, const char* className, const char* text) {
  ChildSearch search{className, text, {}};
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Click(HWND button) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kCallTimeoutMs, &ignored) != 0;
}

struct Run {
  double shownSeconds = -1;  // until the main window is first seen shown
  double startSeconds = -1;  // until it is also painted and idle
  double privateMegabytes = -1;
  double residentMegabytes = -1;
};

// Private memory is what the program alone holds. The emulator reads it for
// the system from the Linux process: its resident anonymous pages (the heap,
// stacks, and the pages of the image it has written to) and those swapped
// out, leaving out the clean pages of the image and of the libraries, which
// every program of the image shares. It fills PagefileUsage and leaves
// PrivateUsage at 0; the system keeps the two equal. Resident memory is the
// working set, those clean pages included.
bool ReadMemory(HANDLE process, Run& run) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters)))
    return false;
  const double megabyte = 1024.0 * 1024.0;
  run.privateMegabytes = static_cast<double>(std::max(counters.PrivateUsage, counters.PagefileUsage)) / megabyte;
  run.residentMegabytes = static_cast<double>(counters.WorkingSetSize) / megabyte;
  return true;
}

// Starts the program, waits for its window, clicks "Single" `refreshes` times
// and reads its memory.
Run StartAndMeasure(const std::string& path, int refreshes) {
  Run run;
  const std::string folder = path.substr(0, path.find_last_of('\\'));
  const double start = bench::Seconds();
  bench::StartedProcess program(bench::Quoted(path), folder, SW_SHOWNORMAL);
  if (!program.Started()) return run;
  double shown = -1;
  HWND window = WaitShownAndIdle(program.Id(), nullptr, program.Handle(), &shown);
  if (!window) return run;
  run.startSeconds = bench::Seconds() - start;
  run.shownSeconds = shown - start;
  if (refreshes > 0) {
    std::vector<HWND> single = Children(window, "Button", "S&ingle");
    if (single.size() != 1) return run;
    for (int i = 0; i < refreshes; ++i)
      if (!Click(single[0])) return run;
    if (!WaitShownAndIdle(program.Id(), nullptr, program.Handle())) return run;
  }
  if (!ReadMemory(program.Handle(), run)) return run;
  PostMessageA(window, WM_CLOSE, 0, 0);
  program.End();
  Sleep(kSettleMs);
  return run;
}

int Startup(const std::string& vantor, bool quick) {
  const std::string folder = bench::ProgramFolder();
  // One start under the emulator varies by a seventh between its quartiles,
  // for each program alike: runs of 15 rounds of one build gave start-up
  // ratios from 0.96 to 1.10.
  const int rounds = quick ? 1 : 45;
  const int refreshes = quick ? 2 : 100;
  std::vector<Run> ours, controls, bare;
  struct Program {
    std::string path;
    int refreshes;
    std::vector<Run>* runs;
  };
  const Program programs[] = {{folder + "bench_minimal.exe", 0, &bare},
                              {folder + "bench_controls.exe", 0, &controls},
                              {folder + vantor, refreshes, &ours}};
  for (int i = 0; i < rounds; ++i) {
    // Each round starts with another program: the first start of a round
    // comes right after the last program of the round before.
    for (int j = 0; j < 3; ++j) {
      const Program& program = programs[(i + j) % 3];
      program.runs->push_back(StartAndMeasure(program.path, program.refreshes));
      if (program.runs->back().startSeconds < 0 || program.runs->back().residentMegabytes < 0) {
        std::fprintf(stderr, "a program did not start, show its window or answer in time\n");
        return 1;
      }
    }
  }
  auto median = [](const std::vector<Run>& runs, double Run::*measure, double scale) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*measure * scale);
    return bench::Median(values);
  };
  bench::Result("startup", median(ours, &Run::startSeconds, 1e3), median(controls, &Run::startSeconds, 1e3), "ms",
                "until shown, painted and idle, against bench_controls.exe");
  bench::Result("startup_shown", median(ours, &Run::shownSeconds, 1e3), median(controls, &Run::shownSeconds, 1e3), "ms",
                "until first seen shown");
  bench::Result("memory", median(ours, &Run::privateMegabytes, 1), median(controls, &Run::privateMegabytes, 1), "MB",
                "private, after start-up and " + std::to_string(refreshes) + " refreshes");
  bench::Result("memory_resident", median(ours, &Run::residentMegabytes, 1),
                median(controls, &Run::residentMegabytes, 1), "MB", "the same, resident");
  // What the controls themselves cost, against one empty window.
  bench::Result("startup_controls", median(controls, &Run::startSeconds, 1e3), median(bare, &Run::startSeconds, 1e3),
                "ms", "bench_controls.exe against bench_minimal.exe");
  bench::Result("memory_controls", median(controls, &Run::privateMegabytes, 1), median(bare, &Run::privateMegabytes, 1),
                "MB", "the same, private after start-up");
  return 0;
}

int Compare(const std::string& vantor, const std::string& other, bool quick) {
  const std::string folder = bench::ProgramFolder();
  const int rounds = quick ? 1 : 45;
  const std::string paths[] = {folder + vantor, folder + other, folder + "bench_controls.exe"};
  std::vector<double> starts[3];
  for (int i = 0; i < rounds; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int which = (i + j) % 3;
      const Run run = StartAndMeasure(paths[which], 0);
      if (run.startSeconds < 0) {
        std::fprintf(stderr, "%s did not start, show its window or answer in time\n", paths[which].c_str());
        return 1;
      }
      starts[which].push_back(run.startSeconds * 1e3);
    }
  }
  const double first = bench::Median(starts[0]), second = bench::Median(starts[1]), bare = bench::Median(starts[2]);
  bench::Result("startup_compare", first, second, "ms", vantor + " against " + other);
  bench::Result("startup_compare_controls", first, bare, "ms", vantor + " against bench_controls.exe");
  bench::Result("startup_compare_other_controls", second, bare, "ms", other + " against bench_controls.exe");
  return 0;
}

int Interval(const char* seconds) {
  HWND window = WaitShownAndIdle(0, "Vantor", nullptr);
  if (!window) return 1;
  // The refresh interval is the lower of the two spin edits.
  HWND interval = nullptr;
  LONG lowest = LONG_MIN;
  for (HWND edit : Children(window, "Edit", nullptr)) {
    RECT place;
    GetWindowRect(edit, &place);
    if (place.top > lowest) {
      lowest = place.top;
      interval = edit;
    }
  }
  std::vector<HWND> start = Children(window, "Button", "&Start");
  DWORD_PTR ignored = 0;
  if (!interval || start.size() != 1 ||
      !SendMessageTimeoutA(interval, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(seconds), SMTO_ABORTIFHUNG, kCallTimeoutMs,
                           &ignored) ||
      !Click(start[0]))
    return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup" && argc > 2) return Startup(argv[2], bench::Quick(argc, argv));
  if (mode == "compare" && argc > 3) return Compare(argv[2], argv[3], bench::Quick(argc, argv));
  if (mode == "wait" && argc > 2) return WaitShownAndIdle(0, argv[2], nullptr) ? 0 : 1;
  if (mode == "interval" && argc > 2) return Interval(argv[2]);
  std::fprintf(stderr,
               "usage: bench_launch.exe startup VANTOR [--quick] | compare VANTOR OTHER [--quick] | wait TITLE | "
               "interval SECONDS\n");
  return 2;
}
