#pragma once
// The bare walks one refresh of the main window needs: the process snapshot
// and the module snapshot of the selected process, with nothing done per row.
#include <windows.h>

#include "monitor/Toolhelp.h"

namespace bench {

struct WalkCounts {
  int processes = 0;
  int modules = 0;
};

inline WalkCounts WalkBare(DWORD selected) {
  WalkCounts counts;
  WalkProcesses([&](const PROCESSENTRY32W&) { ++counts.processes; });
  WalkModules(selected, [&](const MODULEENTRY32W&) { ++counts.modules; });
  return counts;
}

}  // namespace bench
