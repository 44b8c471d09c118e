// One refresh of the process list on the shown main window, with a row
// selected, timed until the window is painted and idle, against the bare
// walks that refresh needs: the process snapshot and the module snapshot of
// the selected process. Measured again with 10, 50 and 100 extra processes,
// and at the last with the list sorted by a column click.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BareWalks.h"
#include "BenchSupport.h"
#include "Processes.h"
#include "app/Form1.h"
#include "monitor/Toolhelp.h"

namespace {

// The row of this program itself: it has modules to list, like any row a user picks.
bool SelectOwnRow(TForm1& form) {
  const DWORD self = GetCurrentProcessId();
  for (int i = 0; i < form.ListView1->Count(); ++i) {
    ui::ListItem row = form.ListView1->Item(i);
    if (row.Data() == self) {
      row.SetSelected(true);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = bench::Quick(argc, argv);
  TForm1 form(nullptr);
  form.DoCreate();
  if (!ToolhelpBound()) {
    std::fprintf(stderr, "tool-help functions are not available\n");
    return 1;
  }
  form.Show();
  bench::PumpUntilIdle();
  if (!SelectOwnRow(form)) {
    std::fprintf(stderr, "this program's own row is not in the list\n");
    return 1;
  }
  bench::PumpUntilIdle();
  const DWORD selected = GetCurrentProcessId();

  const std::vector<int> sizes = quick ? std::vector<int>{0, 2} : std::vector<int>{0, 10, 50, 100};
  const int rounds = quick ? 1 : 41;
  const std::string minimal = bench::Quoted(bench::ProgramFolder() + "bench_minimal.exe");
  std::vector<std::unique_ptr<bench::StartedProcess>> extras;

  // One measure at the present number of processes: a refresh against the bare walks.
  auto measure = [&](int size, const std::string& keySuffix, int& processes, double& refresh) {
    int modules = 0;
    std::vector<double> walks, refreshes, unpainted;
    // Alternated, so that both see the same machine.
    for (int i = 0; i < rounds; ++i) {
      walks.push_back(bench::TimeOnce([&] {
        const bench::WalkCounts counts = bench::WalkBare(selected);
        processes = counts.processes;
        modules = counts.modules;
      }));
      refreshes.push_back(bench::TimeOnce([&] {
        form.RefreshProcessList();
        bench::PumpUntilIdle();
      }));
      unpainted.push_back(bench::TimeOnce([&] { form.RefreshProcessList(); }));
      bench::PumpUntilIdle();
    }
    if (form.ListView1->SelectedCount() != 1) {
      std::fprintf(stderr, "the selected row was lost in a refresh\n");
      return false;
    }
    const double walk = bench::Median(walks) * 1e3;
    refresh = bench::Median(refreshes) * 1e3;
    char note[160];
    std::snprintf(note, sizeof note, "%d processes, %d modules; %.2f ms without the paint", processes, modules,
                  bench::Median(unpainted) * 1e3);
    const std::string key = size == 0 ? "refresh" : "refresh_" + std::to_string(size) + "_extra";
    bench::Result((key + keySuffix).c_str(), refresh, walk, "ms", note);
    return true;
  };

  double firstRefresh = 0;
  int firstProcesses = 0;
  for (int size : sizes) {
    while (static_cast<int>(extras.size()) < size) {
      extras.push_back(std::make_unique<bench::StartedProcess>(minimal, "", SW_HIDE));
      if (!extras.back()->Started()) {
        std::fprintf(stderr, "cannot start bench_minimal.exe\n");
        return 1;
      }
      WaitForInputIdle(extras.back()->Handle(), 10000);
    }
    int processes = 0;
    double refresh = 0;
    if (!measure(size, "", processes, refresh)) return 1;
    if (size == 0) {
      firstRefresh = refresh;
      firstProcesses = processes;
    } else if (processes > firstProcesses) {
      char note[160];
      std::snprintf(note, sizeof note, "refresh grows by %.3f ms per extra process",
                    (refresh - firstRefresh) / (processes - firstProcesses));
      bench::Note(note);
    }
  }
  // The same at the largest size with the list sorted by a click on
  // "Process Name": every rebuild then sorts the rows again.
  form.ListView1ColumnClick(form.ListView1, form.ListView1->Column(0));
  int processes = 0;
  double refresh = 0;
  if (!measure(sizes.back(), "_sorted", processes, refresh)) return 1;
  return 0;
}
