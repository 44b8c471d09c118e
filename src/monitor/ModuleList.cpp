#include "monitor/ModuleList.h"

#include <cstdint>
#include <utility>

#include "monitor/ListRows.h"
#include "monitor/ListSort.h"
#include "monitor/ListSorting.h"
#include "monitor/ProcessRowText.h"
#include "monitor/Toolhelp.h"
#include "platform/ProcessHandle.h"

ModuleList::ModuleList(ui::ListView& list, ui::ListView& processes, ui::Panel& divider, const Collation& collation,
                       const NumberFormat& sizes)
    : list_(list), processes_(processes), divider_(divider), collation_(collation), sizes_(sizes) {}

void ModuleList::ProcessChange(ui::ListItem item, ui::ItemChange change) {
  // Texts change while the process list is filled; and a row losing its
  // selection to none keeps the last process's modules on show.
  if (change != ui::ItemChange::State || processes_.SelectedCount() == 0) return;

  // The reported row, which need not be the selected one.
  const DWORD processId = item.Data();
  const std::string fullName = item.SubItem(kFullNameSubItem);
  std::vector<ModuleRowTexts> modules;
  const std::string unread = ReadModules(processId, [&](const MODULEENTRY32W& entry) {
    modules.push_back(MakeModuleRow(entry.GlblcntUsage, entry.ProccntUsage, static_cast<int32_t>(entry.modBaseSize),
                                    EntryText(entry.szModule, kModuleNameCapacity),
                                    EntryText(entry.szExePath, kExePathCapacity), sizes_));
  });

  // Read at every choice, a refresh's re-selection too: a row chosen again
  // may be a later process that got the identifier.
  process_ = ProcessIdentity{processId, ProcessHandle(processId, ProcessQueryRight()).CreationTime()};
  // Every refresh re-selects the row, and mostly finds the same modules:
  // what already shows them is then left alone, and not painted again.
  // Beside the name, why there are no modules, where they could not be read.
  const std::string caption = unread.empty() ? fullName : fullName + " (" + unread + ")";
  if (divider_.Caption() != caption) divider_.SetCaption(caption);
  // In the order of the last column click on the module list, if any.
  std::vector<ListRow> rows;
  for (size_t position : KeptOrder(modules, sort_, collation_)) {
    ModuleRowTexts& texts = modules[position];
    rows.push_back({{std::move(texts.caption), std::move(texts.subItems)}, 0, static_cast<int>(position)});
  }
  if (Shows(list_, rows)) return;
  ui::DrawingSuspended suspended(list_);
  list_.Clear();
  for (const ListRow& row : rows) AddRow(list_, row);
}

void ModuleList::SortBy(int sortValue) {
  sort_ = sortValue;
  SortByColumnText(list_, sortValue, collation_);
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
