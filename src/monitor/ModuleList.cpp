#include <cstdint>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "monitor/ListDrawing.h"
#include "monitor/ListSort.h"
#include "monitor/ModuleRowText.h"
#include "monitor/ProcessRowText.h"
#include "monitor/Toolhelp.h"
#include "platform/Win32Platform.h"

namespace {

// The user's locale is read once, at the first module list.
const NumberFormat& SizeFormat() {
  static const Win32NumberFormat format;
  return format;
}

// Whether the list holds exactly these rows, in this order, each from its place in the snapshot.
bool Shows(ui::ListView& list, const std::vector<ModuleRowTexts>& modules, const std::vector<size_t>& order) {
  if (list.Count() != static_cast<int>(order.size())) return false;
  for (int i = 0; i < list.Count(); ++i) {
    ui::ListItem row = list.Item(i);
    const size_t position = order[static_cast<size_t>(i)];
    const ModuleRowTexts& texts = modules[position];
    if (row.Caption() != texts.caption || row.SourcePosition() != static_cast<int>(position) ||
        row.SubItemCount() != static_cast<int>(texts.subItems.size()))
      return false;
    for (int sub = 0; sub < row.SubItemCount(); ++sub)
      if (row.SubItem(sub) != texts.subItems[static_cast<size_t>(sub)]) return false;
  }
  return true;
}

}  // namespace

void TForm1::ListView1Change(ui::Object*, ui::ListItem item, ui::ItemChange change) {
  // Texts change while the process list is filled; and a row losing its
  // selection to none keeps the last process's modules on show.
  if (change != ui::ItemChange::State || ListView1->SelectedCount() == 0) return;

  // Before anything is changed, so that a locale without a number format
  // leaves the list as it was.
  const NumberFormat& sizes = SizeFormat();
  // The reported row, which need not be the selected one.
  const DWORD processId = item.Data();
  const std::string fullName = item.SubItem(kFullNameSubItem);
  std::vector<ModuleRowTexts> modules;
  WalkModules(processId, [&](const MODULEENTRY32& entry) {
    modules.push_back(MakeModuleRow(entry.GlblcntUsage, entry.ProccntUsage, static_cast<int32_t>(entry.modBaseSize),
                                    entry.szModule, entry.szExePath, sizes));
  });

  // Every refresh re-selects the row, and mostly finds the same modules:
  // what already shows them is then left alone, and not painted again.
  if (Panel3->Caption() != fullName) Panel3->SetCaption(fullName);
  // In the order of the last column click on the module list, if any.
  static const Win32Collation collation;
  const std::vector<size_t> order = KeptOrder(modules, ListView2Sort, collation);
  if (Shows(*ListView2, modules, order)) return;
  {
    DrawingSuspended suspended(ListView2->Handle());
    ListView2->Clear();
    for (size_t position : order) {
      const ModuleRowTexts& texts = modules[position];
      ui::ListItem row = ListView2->Add();
      row.SetSourcePosition(static_cast<int>(position));
      row.SetCaption(texts.caption);
      for (const std::string& text : texts.subItems) row.AddSubItem(text);
    }
  }
  RepaintWhole(ListView2->Handle());
}
