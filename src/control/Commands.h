#pragma once
// The commands on a process and on its window: the buttons of the command
// panel, the two radio groups and Sleep. The main window hands them the
// process list, the schedule and where their notices go, and each command
// the process it acts on: the selected row's for a click, the row the
// dispatcher found for a schedule line.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "control/TimedKill.h"
#include "ui/Buttons.h"
#include "ui/Edits.h"

namespace control {

// The process of a row: its identifier and its caption.
struct SelectedProcess {
  uint32_t processId;
  std::string caption;
};

// The process list as the commands see it: rebuilt after a command.
class ProcessSelection {
 public:
  virtual ~ProcessSelection() = default;
  virtual void RefreshProcessList() = 0;
};

// The schedule as Sleep sees it: where its one-shot KILL line goes.
class TimedKillSchedule {
 public:
  virtual ~TimedKillSchedule() = default;
  virtual LocalMoment Now() const = 0;
  // False when the line could not be written.
  virtual bool Append(const std::string& line) = 0;
  // What the user is told when it could not.
  virtual std::string NotWrittenMessage() const = 0;
  // Re-arms the scheduler for the file as it is now.
  virtual void ScheduleNext() = 0;
};

// Where a command's words to the user go.
using Notice = std::function<void(const std::string& text)>;

// The command panel's controls that the commands read.
struct CommandControls {
  ui::CheckBox& autoUpdate;     // cAutoUpdate: refresh the list after a command
  ui::SpinEdit& minutesToLive;  // sSleep
};

class Commands {
 public:
  Commands(ProcessSelection& selection, TimedKillSchedule& schedule, const CommandControls& controls, Notice notify);

  // Each acts on `process`, and does nothing without one (no row selected).
  // Hide or show, told apart by the sender's caption.
  void HideOrShow(ui::Object* sender, const std::optional<SelectedProcess>& process);
  // The window command that the sender's tag chooses.
  void WindowCommand(ui::Object* sender, const std::optional<SelectedProcess>& process);
  // Terminates the process: 0 when it was, or the system's error code (the
  // schedule's history tells it; a click reports nothing).
  uint32_t Kill(const std::optional<SelectedProcess>& process);
  // The command of the sender group's tag, with its chosen item; the group
  // then has no item chosen again.
  void Radio(ui::Object* sender, const std::optional<SelectedProcess>& process);
  // Gives the process the minutes typed to live.
  void Sleep(const std::optional<SelectedProcess>& process);

 private:
  // Allows (item 0) or forbids (item 1) input to the process's window. False
  // when the command has ended with a message.
  bool AllowInput(uint32_t processId, int itemIndex);
  // The process's window; nothing, with a message, when it has none or the
  // window does not answer within its bound.
  std::optional<HWND> AnsweringWindow(uint32_t processId) const;
  bool AskForTitle(HWND window) const;
  void RefreshIfAutoUpdate();

  ProcessSelection& selection_;
  TimedKillSchedule& schedule_;
  CommandControls controls_;
  Notice notify_;
};

// Sets the priority class of item 0 to 3 (Real, High, Norm, Idle).
void SetPriority(uint32_t processId, int itemIndex);

}  // namespace control
