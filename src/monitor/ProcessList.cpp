#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/Form1.h"
#include "monitor/ListDrawing.h"
#include "monitor/ProcessRowText.h"
#include "monitor/ProcessRows.h"
#include "monitor/RefreshInterval.h"
#include "monitor/Toolhelp.h"

namespace {

// Whether the list shows exactly these rows, in this order.
bool Shows(ui::ListView& list, const std::vector<ProcessRowTexts>& rows) {
  if (list.Count() != static_cast<int>(rows.size())) return false;
  for (int i = 0; i < list.Count(); ++i) {
    ui::ListItem row = list.Item(i);
    const ProcessRowTexts& texts = rows[static_cast<size_t>(i)];
    if (row.Data() != texts.data || row.Caption() != texts.caption ||
        row.SubItemCount() != static_cast<int>(texts.subItems.size()))
      return false;
    for (int sub = 0; sub < row.SubItemCount(); ++sub)
      if (row.SubItem(sub) != texts.subItems[static_cast<size_t>(sub)]) return false;
  }
  return true;
}

void SetStates(ui::ListView& list, UINT mask, UINT state) {
  LVITEMA item{};
  item.stateMask = mask;
  item.state = state;
  SendMessageA(list.Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

void FillRows(ui::ListView& list, const ProcessRowSource& source) {
  // With single selection the first selected row is the only one.
  ui::ListItem selected = list.Selected();
  const std::string selectedId = selected ? selected.SubItem(kProcessIdSubItem) : std::string();
  std::vector<ProcessRowTexts> rows;
  source([&](const ProcessRowTexts& texts) { rows.push_back(texts); });
  // Selecting a row rebuilds the module list for it, through the change notification.
  auto reselect = [&](ui::ListItem row, const ProcessRowTexts& texts) {
    if (!selectedId.empty() && selectedId == texts.subItems[kProcessIdSubItem]) row.SetSelected(true);
  };

  if (Shows(list, rows)) {
    // The same processes, as on most refreshes: the rows stay, and end as
    // rebuilt ones would, without focus mark and with only the remembered
    // row selected again. The selection goes first, so that the focus
    // leaving a row is reported while none is selected, and changes nothing.
    SetStates(list, LVIS_SELECTED, 0);
    SetStates(list, LVIS_FOCUSED, 0);
    for (size_t i = 0; i < rows.size(); ++i) reselect(list.Item(static_cast<int>(i)), rows[i]);
    return;
  }
  list.Clear();
  for (const ProcessRowTexts& texts : rows) {
    ui::ListItem row = list.Add();
    row.SetData(texts.data);
    row.SetCaption(texts.caption);
    for (const std::string& text : texts.subItems) row.AddSubItem(text);
    reselect(row, texts);
  }
}

}  // namespace

void FillProcessList(TForm1& form, const ProcessRowSource& source) {
  // Only the process list is suspended: the module list and the divider
  // change only when the re-selected row brings other modules, and the
  // module list then suspends its own drawing.
  ui::ListView& list = *form.ListView1;
  VisibleRows shown(list);
  {
    DrawingSuspended processes(list.Handle());
    FillRows(list, source);
  }
  shown.RepaintChanged();
}

void TForm1::RefreshProcessList() {
  FillProcessList(*this, [](const std::function<void(const ProcessRowTexts&)>& add) {
    WalkProcesses([&](const PROCESSENTRY32& entry) {
      add(MakeProcessRow(entry.th32ProcessID, entry.th32ModuleID, entry.pcPriClassBase, entry.szExeFile));
    });
  });
}

void TForm1::TimerEvent(ui::Object*) { RefreshProcessList(); }

void TForm1::bStartClick(ui::Object* sender) {
  timerUpdate->SetEnabled(true);
  SpinEdit1Change(sender);
}

void TForm1::bStopClick(ui::Object*) { timerUpdate->SetEnabled(false); }

void TForm1::SpinEdit1Change(ui::Object*) { timerUpdate->SetInterval(RefreshInterval(SpinEdit1->Value())); }
