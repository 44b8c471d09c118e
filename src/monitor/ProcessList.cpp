#include <string>

#include "app/Form1.h"
#include "monitor/ProcessRowText.h"
#include "monitor/ProcessRows.h"
#include "monitor/RefreshInterval.h"
#include "monitor/Toolhelp.h"

namespace {

// Suspends the drawing of one window and redraws it once at the end. Only
// this program's window is affected, unlike LockWindowUpdate.
class DrawingSuspended {
 public:
  explicit DrawingSuspended(HWND window) : window_(window) { SendMessageA(window_, WM_SETREDRAW, FALSE, 0); }
  ~DrawingSuspended() {
    SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  DrawingSuspended(const DrawingSuspended&) = delete;
  DrawingSuspended& operator=(const DrawingSuspended&) = delete;

 private:
  HWND window_;
};

}  // namespace

void FillProcessList(TForm1& form, const ProcessRowSource& source) {
  // The list panel holds everything a refresh changes. Suspending the
  // top-level window instead would mark it visible again when it comes back,
  // also while it is hidden in the notification area. The lists themselves
  // are suspended too: only then do they skip their own work on every row.
  DrawingSuspended panel(form.Panel1->Handle());
  DrawingSuspended processes(form.ListView1->Handle());
  DrawingSuspended modules(form.ListView2->Handle());

  ui::ListView& list = *form.ListView1;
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
