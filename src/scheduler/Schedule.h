#pragma once
// The schedule as the main window holds it: which copy carries it out, the
// dispatcher that carries out the due lines at a wake-up of CronTimer, and
// the launch of the editor.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Forms.h"

class Cron;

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
  // one; selecting it rebuilds the module list. Its process identifier, or
  // nothing when there is no such row.
  virtual std::optional<uint32_t> SelectOnlyInSnapshotOrder(size_t position) = 0;
  // The commands of bKill, bHide and bShow, as a click runs them, on this
  // process and no other. Kill gives 0 when the process was terminated, or
  // the system's error code; Hide and Show what the command would have told
  // the user, empty when done.
  virtual uint32_t Kill(uint32_t processId) = 0;
  virtual std::string Hide(uint32_t processId) = 0;
  virtual std::string Show(uint32_t processId) = 0;
  // Runs `step` with the commands' words to the user going nowhere.
  virtual void WithoutNotices(const std::function<void()>& step) = 0;
};

class Schedule {
 public:
  // Where the main window's caption goes: its title bar and its icon's tip.
  using CaptionSink = std::function<void(const std::string& caption)>;

  // `mainWindow` owns the editor's window; `cron` is the scheduler it
  // carries out and edits, which must outlive it.
  Schedule(ui::Form& mainWindow, Cron& cron, DispatchTarget& target, CaptionSink showCaption);

  // In a copy that does not carry the schedule out, the caption says so,
  // until the copy takes the schedule over.
  void ShowWhoCarriesItOut();
  // Makes `onTimer` CronTimer's handler and arms the timer for the first
  // due line of the schedule file.
  void Start(ui::NotifyEvent onTimer);
  // At a wake-up of CronTimer: carries out the due lines and re-arms.
  void CronEvent();
  // Shows the schedule editor modally and deletes it when it returns.
  void OpenEditor();

 private:
  ui::Form& mainWindow_;
  Cron& cron_;
  DispatchTarget& target_;
  CaptionSink showCaption_;
};
