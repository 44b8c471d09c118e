#include <cstdint>
#include <string>

#include "app/Form1.h"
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

}  // namespace

void TForm1::ListView1Change(ui::Object*, ui::ListItem item, ui::ItemChange change) {
  // Texts change while the process list is filled; and a row losing its
  // selection to none keeps the last process's modules on show.
  if (change != ui::ItemChange::State || ListView1->SelectedCount() == 0) return;

  // Before anything is cleared, so that a locale without a number format
  // leaves the list as it was.
  const NumberFormat& sizes = SizeFormat();
  ListView2->Clear();
  // The reported row, which need not be the selected one.
  const DWORD processId = item.Data();
  Panel3->SetCaption(item.SubItem(kFullNameSubItem));

  WalkModules(processId, [&](const MODULEENTRY32& entry) {
    ModuleRowTexts texts =
        MakeModuleRow(entry.GlblcntUsage, entry.ProccntUsage, static_cast<int32_t>(entry.modBaseSize), entry.szModule,
                      entry.szExePath, sizes);
    ui::ListItem row = ListView2->Add();
    row.SetCaption(texts.caption);
    for (const std::string& text : texts.subItems) row.AddSubItem(text);
  });
}
