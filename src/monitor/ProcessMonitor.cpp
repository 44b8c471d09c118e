#include "monitor/ProcessMonitor.h"

#include <utility>

#include "monitor/ListSort.h"
#include "platform/Win32Platform.h"

MonitorPlatform Win32MonitorPlatform() {
  return {std::make_unique<Win32Collation>(), std::make_unique<Win32NumberFormat>()};
}

ProcessMonitor::ProcessMonitor(ui::Form& window, const MonitorControls& controls, MonitorPlatform platform)
    : platform_(std::move(platform)),
      processes(controls.processes, controls.refreshTimer, controls.interval, *platform_.collation),
      modules(controls.modules, controls.processes, controls.divider, *platform_.collation, *platform_.numberFormat),
      splitter(window, controls.divider, controls.ghost, controls.modules) {}

void ProcessMonitor::ColumnClick(ui::Object* sender, ui::ListColumn column) {
  // Gives null for a null sender or another kind of control, and the click is ignored.
  auto* list = dynamic_cast<ui::ListView*>(sender);
  if (!list) return;
  const int sortValue = SortValueFor(column.position, column.alignment == ui::ColumnAlign::Right);
  if (list == &processes.List()) processes.SortBy(sortValue);
  if (list == &modules.List()) modules.SortBy(sortValue);
}
