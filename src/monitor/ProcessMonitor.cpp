/*
 * Connects both lists and the divider to the window's controls, and passes a heading click to the
 * list it came from.
 */
#include "monitor/ProcessMonitor.h"

#include "monitor/ListSort.h"

ProcessMonitor::ProcessMonitor(ui::Form& window, const MonitorControls& controls)
    : processes(controls.processes, controls.refreshTimer, controls.interval),
      modules(controls.modules, controls.processes, controls.divider),
      splitter(window, controls.divider, controls.ghost, controls.modules) {}

void ProcessMonitor::ColumnClick(ui::Object* sender, ui::ListColumn column) {
  // Gives null for a null sender or another kind of control, and the click is ignored.
  auto* list = dynamic_cast<ui::ListView*>(sender);
  if (!list) return;
  const int sortValue = SortValueFor(column.position, column.alignment == ui::ColumnAlign::Right);
  if (list == &processes.List()) processes.SortBy(sortValue);
  if (list == &modules.List()) modules.SortBy(sortValue);
}
