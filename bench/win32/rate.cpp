// Refreshes per second at the fastest interval (10 ms), with a row selected,
// on the shown main window running its own message loop, against the bare
// walks one refresh needs, timed in the same run between its rounds: the
// rate times a walk's time is the share of the refreshes that the walks
// alone would allow. Also the CPU they take: this program, plus the Wine
// server and the display server when VANTOR_BENCH_PIDS names their Linux
// processes (bench.sh does).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BareWalks.h"
#include "BenchSupport.h"
#include "app/Form1.h"
#include "monitor/Toolhelp.h"

namespace {

double FileTimeMs(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 1e4;
}

double OwnCpuMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  return FileTimeMs(kernel) + FileTimeMs(user);
}

// User and system time of a Linux process, read through Wine's view of /proc.
double LinuxCpuMs(const std::string& pid) {
  std::string text;
  if (FILE* file = std::fopen(("Z:\\proc\\" + pid + "\\stat").c_str(), "rb")) {
    char buffer[1024];
    size_t length = std::fread(buffer, 1, sizeof buffer, file);
    text.assign(buffer, length);
    std::fclose(file);
  }
  size_t end = text.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  double ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number)
    if (number == 14 || number == 15) ticks += std::atof(field.c_str());
  return ticks * 10.0;  // USER_HZ is 100 on Linux
}

double OthersCpuMs() {
  const char* pids = std::getenv("VANTOR_BENCH_PIDS");
  std::istringstream list(pids ? pids : "");
  std::string pid;
  double total = 0;
  while (list >> pid) total += LinuxCpuMs(pid);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = bench::Quick(argc, argv);
  const double seconds = quick ? 0.5 : 10;
  TForm1 form(nullptr);
  form.DoCreate();
  if (!ToolhelpBound()) return 1;
  form.Show();
  bench::PumpUntilIdle();
  const DWORD self = GetCurrentProcessId();
  for (int i = 0; i < form.ListView1->Count(); ++i)
    if (form.ListView1->Item(i).Data() == self) form.ListView1->Item(i).SetSelected(true);
  bench::PumpUntilIdle();

  int refreshes = 0;
  auto refresh = form.timerUpdate->OnTimer;
  form.timerUpdate->OnTimer = [&](ui::Object* sender) {
    ++refreshes;
    refresh(sender);
  };
  form.SpinEdit1->SetValue(0);

  // Rounds of a second of refreshing, with walks timed between them, so that
  // both see the machine as it is then: the load of a shared machine moves
  // within a run, and walks timed only before and after gave shares from
  // 0.80 to 1.01 in three runs of one build.
  const int rounds = quick ? 1 : 10, walksPerRound = quick ? 1 : 4;
  std::vector<double> walks;
  auto timeWalks = [&] {
    bench::PumpUntilIdle();
    for (int i = 0; i < walksPerRound; ++i) walks.push_back(bench::TimeOnce([&] { bench::WalkBare(self); }));
  };
  double elapsed = 0, own = 0, others = 0;
  MSG msg;
  for (int round = 0; round < rounds; ++round) {
    timeWalks();
    const double ownBefore = OwnCpuMs(), othersBefore = OthersCpuMs(), start = bench::Seconds();
    form.bStartClick(form.bStart);
    const double end = start + seconds / rounds;
    while (bench::Seconds() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      // Ticks keep coming while a refresh runs: the clock is read between messages.
      while (bench::Seconds() < end && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    form.bStopClick(form.bStop);
    elapsed += bench::Seconds() - start;
    own += OwnCpuMs() - ownBefore;
    others += OthersCpuMs() - othersBefore;
  }
  timeWalks();
  if (form.ListView1->SelectedCount() != 1) return 1;
  char note[200];
  std::snprintf(
      note, sizeof note,
      "%d refreshes in %.1f s, against the bare walks (ms); CPU %.0f%% of a core (program %.0f%%, servers %.0f%%)",
      refreshes, elapsed, (own + others) / (elapsed * 10), own / (elapsed * 10), others / (elapsed * 10));
  bench::Result("refresh_rate", refreshes / elapsed, bench::Median(walks) * 1e3, "per_s", note);
  return 0;
}
