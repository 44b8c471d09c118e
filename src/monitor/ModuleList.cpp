#include "monitor/ModuleList.h"

#include <cstdint>
#include <utility>

#include "monitor/ListDrawing.h"
#include "monitor/ListRows.h"
#include "monitor/ListSort.h"
#include "monitor/ListSorting.h"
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

ModuleList::ModuleList(ui::ListView& list, ui::ListView& processes, ui::Panel& divider)
    : list_(list), processes_(processes), divider_(divider) {}

void ModuleList::ProcessChange(ui::ListItem item, ui::ItemChange change) {
  // Texts change while the process list is filled; and a row losing its
  // selection to none keeps the last process's modules on show.
  if (change != ui::ItemChange::State || processes_.SelectedCount() == 0) return;

  // Before anything is changed, so that a locale without a number format
  // leaves the list as it was.
  const NumberFormat& sizes = SizeFormat();
  // The reported row, which need not be the selected one.
  const DWORD processId = item.Data();
  const std::string fullName = item.SubItem(kFullNameSubItem);
  std::vector<ModuleRowTexts> modules;
  const std::string unread = ReadModules(processId, [&](const MODULEENTRY32& entry) {
    modules.push_back(MakeModuleRow(entry.GlblcntUsage, entry.ProccntUsage, static_cast<int32_t>(entry.modBaseSize),
                                    entry.szModule, entry.szExePath, sizes));
  });

  // Every refresh re-selects the row, and mostly finds the same modules:
  // what already shows them is then left alone, and not painted again.
  // Beside the name, why there are no modules, where they could not be read.
  const std::string caption = unread.empty() ? fullName : fullName + " (" + unread + ")";
  if (divider_.Caption() != caption) divider_.SetCaption(caption);
  // In the order of the last column click on the module list, if any.
  static const Win32Collation collation;
  std::vector<ListRow> rows;
  for (size_t position : KeptOrder(modules, sort_, collation)) {
    ModuleRowTexts& texts = modules[position];
    rows.push_back({{std::move(texts.caption), std::move(texts.subItems)}, 0, static_cast<int>(position)});
  }
  if (Shows(list_, rows)) return;
  {
    DrawingSuspended suspended(list_.Handle());
    list_.Clear();
    for (const ListRow& row : rows) AddRow(list_, row);
  }
  RepaintWhole(list_.Handle());
}

void ModuleList::SortBy(int sortValue) {
  sort_ = sortValue;
  SortByColumnText(list_, sortValue);
}

std::string ModuleList::FullName() const { return divider_.Caption(); }

std::vector<ModuleRowTexts> ModuleList::Rows() {
  std::vector<ModuleRowTexts> rows;
  for (int i = 0; i < list_.Count(); ++i) {
    RowTexts texts = TextsOf(list_.Item(i));
    rows.push_back({std::move(texts.caption), std::move(texts.subItems)});
  }
  return rows;
}
