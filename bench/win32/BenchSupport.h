#pragma once
// What the Win32 benchmarks share: a clock, medians, the quick mode, waiting
// until a window is painted and idle, and the result line bench.sh collects.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

inline double Seconds() {
  static const double frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

template <class Body>
double TimeOnce(Body&& body) {
  const double start = Seconds();
  body();
  return Seconds() - start;
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Quick mode runs every measure once at a small size, so that CI keeps the
// benchmarks working; its figures mean nothing.
inline bool Quick(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--quick") == 0) return true;
  const char* quick = std::getenv("VANTOR_BENCH_QUICK");
  return quick && *quick && std::strcmp(quick, "0") != 0;
}

// Handles this thread's waiting messages, paints included, until none is left.
inline void PumpUntilIdle() {
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT) == WAIT_TIMEOUT) return;
  }
}

// One line for bench.sh: "@bench KEY VALUE BASELINE UNIT", then free text.
inline void Result(const char* key, double value, double baseline, const char* unit, const std::string& note = "") {
  std::printf("@bench %s %.4f %.4f %s %s\n", key, value, baseline, unit, note.c_str());
  std::fflush(stdout);
}

inline void Note(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// The folder this program was started from, with a trailing backslash.
inline std::string ProgramFolder() {
  std::string path(MAX_PATH, '\0');
  DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
  path.resize(length);
  return path.substr(0, path.find_last_of("\\/") + 1);
}

}  // namespace bench
