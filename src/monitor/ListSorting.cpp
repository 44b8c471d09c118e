#include <string>
#include <vector>

#include "app/Form1.h"
#include "monitor/ListSort.h"
#include "platform/Win32Platform.h"

void TForm1::ListView1ColumnClick(ui::Object* sender, ui::ListColumn column) {
  auto* list = dynamic_cast<ui::ListView*>(sender);
  if (!list) return;
  const int sortValue = SortValueFor(column.position, column.alignment == ui::ColumnAlign::Right);
  // Kept, so that the next rebuild of the list comes in this order again.
  (list == ListView1 ? ListView1Sort : ListView2Sort) = sortValue;

  // Each row's compared text is read once; the comparison then costs no messages.
  std::vector<std::string> texts(static_cast<size_t>(list->Count()));
  for (size_t i = 0; i < texts.size(); ++i) {
    ui::ListItem item = list->Item(static_cast<int>(i));
    std::vector<std::string> subItems;
    const int subItemCount = item.SubItemCount();
    for (int k = 0; k < subItemCount; ++k) subItems.push_back(item.SubItem(k));
    texts[i] = SortText(item.Caption(), subItems, sortValue);
  }

  // Rows of equal texts keep their snapshot order: the order a rebuild gives.
  const Win32Collation collation;
  list->SortRows([&](int first, int second) {
    return collation.Compare(texts[static_cast<size_t>(first)], texts[static_cast<size_t>(second)]);
  });
}
