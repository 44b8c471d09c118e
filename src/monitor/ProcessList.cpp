#include <string>

#include "app/Form1.h"
#include "monitor/ListDrawing.h"
#include "monitor/ProcessRowText.h"
#include "monitor/ProcessRows.h"
#include "monitor/RefreshInterval.h"
#include "monitor/Toolhelp.h"

namespace {

void FillRows(ui::ListView& list, const ProcessRowSource& source) {
  std::string selectedId;
  if (list.SelectedCount() > 0) {
    for (int i = 0; i < list.Count(); ++i) {
      ui::ListItem row = list.Item(i);
      if (row.Selected()) selectedId = row.SubItem(kProcessIdSubItem);
    }
  }

  list.Clear();
  source([&](const ProcessRowTexts& texts) {
    ui::ListItem row = list.Add();
    row.SetData(texts.data);
    row.SetCaption(texts.caption);
    for (const std::string& text : texts.subItems) row.AddSubItem(text);
    // Selecting it rebuilds the module list for it, through the change notification.
    if (!selectedId.empty() && selectedId == texts.subItems[kProcessIdSubItem]) row.SetSelected(true);
  });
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
