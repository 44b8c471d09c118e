#include "monitor/ListSorting.h"

#include <string>
#include <vector>

#include "monitor/ListRows.h"
#include "monitor/ListSort.h"

void SortByColumnText(ui::ListView& list, int sortValue, const Collation& collation) {
  // Each row's compared text is read once; the comparison then costs no messages.
  std::vector<std::string> texts(static_cast<size_t>(list.Count()));
  for (size_t i = 0; i < texts.size(); ++i) {
    const RowTexts row = TextsOf(list.Item(static_cast<int>(i)));
    texts[i] = SortText(row.caption, row.subItems, sortValue);
  }

  list.SortRows([&](int first, int second) {
    return collation.Compare(texts[static_cast<size_t>(first)], texts[static_cast<size_t>(second)]);
  });
}
