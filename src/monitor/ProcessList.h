#pragma once
// The process list (ListView1) and its refresh timer: rebuilt from a process
// snapshot on demand or at each tick, the selected process selected again.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "monitor/FullName.h"
#include "monitor/ProcessRows.h"
#include "monitor/Win32ProcessImages.h"
#include "platform/Collation.h"
#include "ui/Controls.h"
#include "ui/Edits.h"
#include "ui/Timer.h"

class ProcessList {
 public:
  // `interval` holds the seconds between two ticks of `timer`; the rows
  // of a column click are ordered by `collation`.
  ProcessList(ui::ListView& list, ui::Timer& timer, ui::SpinEdit& interval, const Collation& collation);

  ui::ListView& List() { return list_; }

  // Rebuilds the list from a new process snapshot.
  void Refresh();
  // Rebuilds the list from `source` as a refresh does, selecting again the
  // row that has the selected row's process identifier text.
  void Fill(const ProcessRowSource& source);

  // The refresh timer: started at the interval typed, stopped, or given
  // the interval typed now.
  void StartTimer();
  void StopTimer();
  void IntervalChange();

  // Keeps the sort value of a column click, for every later rebuild, and
  // sorts the list by it now.
  void SortBy(int sortValue);

  // The captions in the order of the snapshot the list was filled from, and
  // the row at one of those places made the only selected one.
  std::vector<std::string> CaptionsInSnapshotOrder();
  // Returns the selected row's process identifier; nothing past the end.
  std::optional<uint32_t> SelectOnlyInSnapshotOrder(size_t position);
  // The captions in the order the list shows them.
  std::vector<std::string> Captions();

 private:
  ui::ListView& list_;
  ui::Timer& timer_;
  ui::SpinEdit& interval_;
  const Collation& collation_;
  // None before the first column click; always ascending.
  std::optional<int> sort_;
  // The image paths, kept from one refresh to the next.
  Win32ProcessImages images_;
  FullNames fullNames_{images_};
};
