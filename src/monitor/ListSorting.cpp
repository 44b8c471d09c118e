#include <vector>

#include "app/Form1.h"
#include "monitor/ListSort.h"
#include "platform/Win32Platform.h"

void TForm1::ListView1ColumnClick(ui::Object* sender, ui::ListColumn column) {
  auto* list = dynamic_cast<ui::ListView*>(sender);
  if (!list) return;
  const int sortValue = SortValueFor(column.position, column.alignment == ui::ColumnAlign::Right);

  // Each row's texts are read once; the comparison then costs no messages.
  std::vector<RowTexts> rows(static_cast<size_t>(list->Count()));
  for (size_t i = 0; i < rows.size(); ++i) {
    ui::ListItem item = list->Item(static_cast<int>(i));
    rows[i].caption = item.Caption();
    const int subItems = item.SubItemCount();
    for (int k = 0; k < subItems; ++k) rows[i].subItems.push_back(item.SubItem(k));
  }

  const Win32Collation collation;
  list->SortRows([&](int first, int second) {
    return CompareListItems(rows[static_cast<size_t>(first)], rows[static_cast<size_t>(second)], sortValue, collation);
  });
}
