#pragma once
// The process monitor of the main window: the process list above the module
// list, the divider between them, and sorting either by a column click.
#include <memory>

#include "monitor/ModuleList.h"
#include "monitor/ProcessList.h"
#include "monitor/Splitter.h"
#include "platform/Collation.h"
#include "platform/NumberFormat.h"
#include "ui/Controls.h"
#include "ui/Edits.h"
#include "ui/Forms.h"
#include "ui/Timer.h"

// The window's controls that the monitor fills and reads.
struct MonitorControls {
  ui::ListView& processes;  // ListView1
  ui::ListView& modules;    // ListView2
  ui::Panel& divider;       // Panel3
  ui::Panel& ghost;         // pDragger
  ui::Timer& refreshTimer;  // timerUpdate
  ui::SpinEdit& interval;   // SpinEdit1, in seconds
};

// The platform services the monitor works through, passed in so that a
// test can pass its own: the collation a column click sorts by, and the
// number format of the module sizes.
struct MonitorPlatform {
  std::unique_ptr<Collation> collation;
  std::unique_ptr<NumberFormat> numberFormat;
};
// The Win32 ones, which the main window gives: the user's locale's.
MonitorPlatform Win32MonitorPlatform();

class ProcessMonitor {
 private:
  // First, as the lists below work through it.
  MonitorPlatform platform_;

 public:
  // `window` is the main window, whose outer height the divider keeps its distance to.
  ProcessMonitor(ui::Form& window, const MonitorControls& controls, MonitorPlatform platform);

  // A click on a column heading of either list sorts that list by the column,
  // now and at each later rebuild.
  void ColumnClick(ui::Object* sender, ui::ListColumn column);

  ProcessList processes;
  ModuleList modules;
  Splitter splitter;
};
