#include <string>
#include <utility>
#include <vector>

#include "monitor/ProcessList.h"

#include "monitor/ListDrawing.h"
#include "monitor/ListRows.h"
#include "monitor/ListSort.h"
#include "monitor/ListSorting.h"
#include "monitor/ProcessRowText.h"
#include "monitor/RefreshInterval.h"
#include "monitor/Toolhelp.h"

namespace {

// Selecting a row rebuilds the module list for it, through the change notification.
void Reselect(ui::ListItem shown, const ListRow& row, const std::string& selectedId) {
  if (!selectedId.empty() && selectedId == row.texts.subItems[kProcessIdSubItem]) shown.SetSelected(true);
}

// The rows stay, and end as rebuilt ones would: without focus mark, and
// with only the remembered row selected again. The selection goes first, so
// that the focus leaving a row is reported while none is selected, and
// changes nothing. The list paints only the rows whose marks change.
void SelectAgain(ui::ListView& list, ui::ListItem selected, const std::vector<ListRow>& rows,
                 const std::string& selectedId) {
  if (selected) selected.SetSelected(false);
  if (ui::ListItem focused = list.Focused()) focused.SetFocused(false);
  for (size_t i = 0; i < rows.size(); ++i) Reselect(list.Item(static_cast<int>(i)), rows[i], selectedId);
}

void Rebuild(ui::ListView& list, const std::vector<ListRow>& rows, const std::string& selectedId) {
  list.Clear();
  // The dispatcher takes the first process of a name in snapshot order.
  for (const ListRow& row : rows) Reselect(AddRow(list, row), row, selectedId);
}

}  // namespace

ProcessList::ProcessList(ui::ListView& list, ui::Timer& timer, ui::SpinEdit& interval, const Collation& collation)
    : list_(list), timer_(timer), interval_(interval), collation_(collation) {}

void ProcessList::Fill(const ProcessRowSource& source) {
  ui::ListView& list = list_;
  // With single selection the first selected row is the only one.
  ui::ListItem selected = list.Selected();
  const std::string selectedId = selected ? selected.SubItem(kProcessIdSubItem) : std::string();
  std::vector<ProcessRowTexts> snapshot;
  source([&](const ProcessRowTexts& texts) { snapshot.push_back(texts); });
  // In the order of the last column click, if any, as a click would leave them.
  const std::vector<size_t> order = KeptOrder(snapshot, sort_, collation_);
  std::vector<ListRow> rows;
  rows.reserve(order.size());
  for (size_t position : order) {
    ProcessRowTexts& texts = snapshot[position];
    rows.push_back({{std::move(texts.caption), std::move(texts.subItems)}, texts.data, static_cast<int>(position)});
  }

  // The same processes, as on most refreshes: nothing to rebuild, and no
  // drawing to suspend, which costs the list a measure of every row.
  if (Shows(list, rows)) {
    SelectAgain(list, selected, rows, selectedId);
    return;
  }
  // Only the process list is suspended: the module list and the divider
  // change only when the re-selected row brings other modules, and the
  // module list then suspends its own drawing.
  VisibleRows shown(list);
  {
    ui::DrawingSuspended processes(list);
    Rebuild(list, rows, selectedId);
  }
  shown.RepaintChanged();
}

void ProcessList::Refresh() {
  Fill([this](const std::function<void(const ProcessRowTexts&)>& add) {
    WalkProcesses([&](const PROCESSENTRY32W& entry) {
      ProcessRowTexts row = MakeProcessRow(entry.th32ProcessID, entry.th32ModuleID, entry.pcPriClassBase,
                                           EntryText(entry.szExeFile, kExeFileCapacity));
      // Only the full name: the caption, and all that goes by it, keeps the snapshot's text.
      row.subItems[kFullNameSubItem] = fullNames_.FullName(entry.th32ProcessID, row.subItems[kFullNameSubItem]);
      add(row);
    });
    fullNames_.ForgetUnseen();
  });
}

void ProcessList::StartTimer() {
  timer_.SetEnabled(true);
  IntervalChange();
}

void ProcessList::StopTimer() { timer_.SetEnabled(false); }

void ProcessList::IntervalChange() { timer_.SetInterval(RefreshInterval(interval_.Value())); }

void ProcessList::SortBy(int sortValue) {
  sort_ = sortValue;
  SortByColumnText(list_, sortValue, collation_);
}

std::vector<std::string> ProcessList::CaptionsInSnapshotOrder() {
  std::vector<std::string> captions;
  for (int index : list_.RowsInSourceOrder()) captions.push_back(list_.Item(index).Caption());
  return captions;
}

std::optional<uint32_t> ProcessList::SelectOnlyInSnapshotOrder(size_t position) {
  const std::vector<int> bySnapshot = list_.RowsInSourceOrder();
  if (position >= bySnapshot.size()) return std::nullopt;
  const int index = bySnapshot[position];
  // Selecting the row rebuilds the module list.
  for (int i = 0; i < list_.Count(); ++i)
    if (i != index && list_.Item(i).Selected()) list_.Item(i).SetSelected(false);
  list_.Item(index).SetSelected(true);
  return list_.Item(index).Data();
}

std::vector<std::string> ProcessList::Captions() {
  std::vector<std::string> captions;
  captions.reserve(static_cast<size_t>(list_.Count()));
  for (int i = 0; i < list_.Count(); ++i) captions.push_back(list_.Item(i).Caption());
  return captions;
}
