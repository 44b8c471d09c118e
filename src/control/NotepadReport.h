#pragma once
// The Pad button: the module list as a text report in a Notepad window.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ProcessIdentity.h"
#include "control/ModuleReport.h"
#include "ui/Control.h"

namespace control {

// The module list as the report reads it.
class ReportSource {
 public:
  virtual ~ReportSource() = default;
  // The full name of the process whose modules are listed; "" when none is.
  virtual std::string FullName() = 0;
  // The rows as the module list shows them, in its order.
  virtual std::vector<RowTexts> ModuleRows() = 0;
  // The process whose modules are listed, as it was when chosen; nothing
  // when none is.
  virtual std::optional<ProcessIdentity> ListedProcess() = 0;
};

// Whether the process has ended since it was known as `chosen`: no process
// has its identifier any more, the one that has it has ended (a handle held
// elsewhere keeps it known), or it is a later process given the identifier.
// A process that may not be asked counts as running.
ProcessEnded EndedSince(const ProcessIdentity& chosen);

class NotepadReport {
 public:
  // `window` is the main window, which parents the edit that carries the
  // report to the clipboard.
  NotepadReport(ui::Control& window, ReportSource& source);

  void Notepad();

  // The Notepad window that the report opened last, and its process: the
  // only window that a report with Shift held goes into.
  HWND ReportWnd = nullptr;
  uint32_t ReportPid = 0;

 private:
  ui::Control& window_;
  ReportSource& source_;
};

}  // namespace control
