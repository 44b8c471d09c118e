#pragma once
// The schedule as the main window holds it: the dispatcher that carries out
// the due lines at a wake-up of CronTimer, and the launch of the editor.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Forms.h"

// What the dispatcher acts through: the main window's process list and its
// commands, as if the user had selected the process and clicked the button.
class DispatchTarget {
 public:
  virtual ~DispatchTarget() = default;
  virtual void RefreshProcessList() = 0;
  // The process list's captions in the order it shows them, and in the
  // order of the snapshot it was filled from.
  virtual std::vector<std::string> Captions() = 0;
  virtual std::vector<std::string> CaptionsInSnapshotOrder() = 0;
  // The row at this place of the snapshot order becomes the only selected
  // one; selecting it rebuilds the module list.
  virtual void SelectOnlyInSnapshotOrder(size_t position) = 0;
  // The selected row's process identifier.
  virtual uint32_t SelectedProcessId() = 0;
  // The handlers of bKill, bHide and bShow, as a click runs them. Kill gives
  // 0 when the process was terminated, or the system's error code; Hide and
  // Show what the command would have told the user, empty when done.
  virtual uint32_t Kill() = 0;
  virtual std::string Hide() = 0;
  virtual std::string Show() = 0;
  // Runs `step` with the commands' words to the user going nowhere.
  virtual void WithoutNotices(const std::function<void()>& step) = 0;
};

class Schedule {
 public:
  // `mainWindow` owns the editor's window.
  Schedule(ui::Form& mainWindow, DispatchTarget& target);

  // At a wake-up of CronTimer: carries out the due lines and re-arms.
  void CronEvent();
  // Shows the schedule editor modally and deletes it when it returns.
  void OpenEditor();

 private:
  ui::Form& mainWindow_;
  DispatchTarget& target_;
};
