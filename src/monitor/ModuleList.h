#pragma once
// The module list (ListView2): the modules of the process whose row was last
// selected, and that process's full name on the divider (Panel3).
#include <optional>
#include <string>
#include <vector>

#include "base/ProcessIdentity.h"
#include "monitor/ModuleRowText.h"
#include "platform/Collation.h"
#include "platform/NumberFormat.h"
#include "ui/Controls.h"

class ModuleList {
 public:
  // `processes` is the list whose selection the module list follows; the
  // rows of a column click are ordered by `collation`, and the sizes
  // written by `sizes`.
  ModuleList(ui::ListView& list, ui::ListView& processes, ui::Panel& divider, const Collation& collation,
             const NumberFormat& sizes);

  ui::ListView& List() { return list_; }

  // A change of a process row, as the process list reports it.
  void ProcessChange(ui::ListItem item, ui::ItemChange change);

  // Keeps the sort value of a column click, for every later rebuild, and
  // sorts the list by it now.
  void SortBy(int sortValue);

  // The full name of the process whose modules are shown; "" before the first.
  std::string FullName() const;
  // The rows as the list shows them, in its order.
  std::vector<ModuleRowTexts> Rows();
  // The process whose modules are shown, as it was when last chosen; it
  // may have ended since. Nothing before the first.
  std::optional<ProcessIdentity> ListedProcess() const { return process_; }

 private:
  ui::ListView& list_;
  ui::ListView& processes_;
  ui::Panel& divider_;
  const Collation& collation_;
  const NumberFormat& sizes_;
  // None before the first column click; always ascending.
  std::optional<int> sort_;
  std::optional<ProcessIdentity> process_;
};
