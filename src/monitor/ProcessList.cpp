#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "monitor/FullName.h"
#include "monitor/ListDrawing.h"
#include "monitor/ListSort.h"
#include "monitor/ProcessRowText.h"
#include "monitor/ProcessRows.h"
#include "monitor/RefreshInterval.h"
#include "monitor/Toolhelp.h"
#include "monitor/Win32ProcessImages.h"
#include "platform/Win32Platform.h"

namespace {

// Whether the list shows exactly these rows, in this order, each from its place in the snapshot.
bool Shows(ui::ListView& list, const std::vector<ProcessRowTexts>& rows, const std::vector<size_t>& snapshotPositions) {
  if (list.Count() != static_cast<int>(rows.size())) return false;
  for (int i = 0; i < list.Count(); ++i) {
    ui::ListItem row = list.Item(i);
    const ProcessRowTexts& texts = rows[static_cast<size_t>(i)];
    if (row.Data() != texts.data || row.Caption() != texts.caption ||
        row.SourcePosition() != static_cast<int>(snapshotPositions[static_cast<size_t>(i)]) ||
        row.SubItemCount() != static_cast<int>(texts.subItems.size()))
      return false;
    for (int sub = 0; sub < row.SubItemCount(); ++sub)
      if (row.SubItem(sub) != texts.subItems[static_cast<size_t>(sub)]) return false;
  }
  return true;
}

// Selecting a row rebuilds the module list for it, through the change notification.
void Reselect(ui::ListItem row, const ProcessRowTexts& texts, const std::string& selectedId) {
  if (!selectedId.empty() && selectedId == texts.subItems[kProcessIdSubItem]) row.SetSelected(true);
}

// The rows stay, and end as rebuilt ones would: without focus mark, and
// with only the remembered row selected again. The selection goes first, so
// that the focus leaving a row is reported while none is selected, and
// changes nothing. The list paints only the rows whose marks change.
void SelectAgain(ui::ListView& list, ui::ListItem selected, const std::vector<ProcessRowTexts>& rows,
                 const std::string& selectedId) {
  if (selected) selected.SetSelected(false);
  const int focused =
      static_cast<int>(SendMessageA(list.Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  if (focused >= 0) {
    LVITEMA item{};
    item.stateMask = LVIS_FOCUSED;
    SendMessageA(list.Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&item));
  }
  for (size_t i = 0; i < rows.size(); ++i) Reselect(list.Item(static_cast<int>(i)), rows[i], selectedId);
}

void Rebuild(ui::ListView& list, const std::vector<ProcessRowTexts>& rows, const std::vector<size_t>& snapshotPositions,
             const std::string& selectedId) {
  list.Clear();
  for (size_t i = 0; i < rows.size(); ++i) {
    const ProcessRowTexts& texts = rows[i];
    ui::ListItem row = list.Add();
    // The dispatcher takes the first process of a name in snapshot order.
    row.SetSourcePosition(static_cast<int>(snapshotPositions[i]));
    row.SetData(texts.data);
    row.SetCaption(texts.caption);
    for (const std::string& text : texts.subItems) row.AddSubItem(text);
    Reselect(row, texts, selectedId);
  }
}

// The image paths, kept from one refresh to the next.
FullNames& ProcessFullNames() {
  static const Win32ProcessImages system;
  static FullNames names(system);
  return names;
}

}  // namespace

void FillProcessList(TForm1& form, const ProcessRowSource& source) {
  ui::ListView& list = *form.ListView1;
  // With single selection the first selected row is the only one.
  ui::ListItem selected = list.Selected();
  const std::string selectedId = selected ? selected.SubItem(kProcessIdSubItem) : std::string();
  std::vector<ProcessRowTexts> snapshot;
  source([&](const ProcessRowTexts& texts) { snapshot.push_back(texts); });
  // In the order of the last column click, if any, as a click would leave them.
  static const Win32Collation collation;
  const std::vector<size_t> order = KeptOrder(snapshot, form.ListView1Sort, collation);
  std::vector<ProcessRowTexts> rows;
  rows.reserve(order.size());
  for (size_t position : order) rows.push_back(std::move(snapshot[position]));

  // The same processes, as on most refreshes: nothing to rebuild, and no
  // drawing to suspend, which costs the list a measure of every row.
  if (Shows(list, rows, order)) {
    SelectAgain(list, selected, rows, selectedId);
    return;
  }
  // Only the process list is suspended: the module list and the divider
  // change only when the re-selected row brings other modules, and the
  // module list then suspends its own drawing.
  VisibleRows shown(list);
  {
    DrawingSuspended processes(list.Handle());
    Rebuild(list, rows, order, selectedId);
  }
  shown.RepaintChanged();
}

void TForm1::RefreshProcessList() {
  FillProcessList(*this, [](const std::function<void(const ProcessRowTexts&)>& add) {
    FullNames& fullNames = ProcessFullNames();
    WalkProcesses([&](const PROCESSENTRY32& entry) {
      ProcessRowTexts row =
          MakeProcessRow(entry.th32ProcessID, entry.th32ModuleID, entry.pcPriClassBase, entry.szExeFile);
      // Only the full name: the caption, and all that goes by it, keeps the snapshot's text.
      row.subItems[kFullNameSubItem] = fullNames.FullName(entry.th32ProcessID, row.subItems[kFullNameSubItem]);
      add(row);
    });
    fullNames.ForgetUnseen();
  });
}

void TForm1::TimerEvent(ui::Object*) { RefreshProcessList(); }

void TForm1::bStartClick(ui::Object* sender) {
  timerUpdate->SetEnabled(true);
  SpinEdit1Change(sender);
}

void TForm1::bStopClick(ui::Object*) { timerUpdate->SetEnabled(false); }

void TForm1::SpinEdit1Change(ui::Object*) { timerUpdate->SetInterval(RefreshInterval(SpinEdit1->Value())); }
