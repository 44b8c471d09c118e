#pragma once
// A list's rows as texts: the one reader of what a row shows, and the test of
// whether a list already shows what a rebuild would put there.
#include <cstdint>
#include <vector>

#include "monitor/ListSort.h"
#include "ui/ListView.h"

// The caption and every sub-item of a row, as the list shows them.
RowTexts TextsOf(ui::ListItem row);

// One row as a rebuild puts it into a list: its texts, its data value and its
// place in the snapshot it came from.
struct ListRow {
  RowTexts texts;
  uint32_t data = 0;
  int sourcePosition = 0;
};

// Appends the row at the end of the list.
ui::ListItem AddRow(ui::ListView& list, const ListRow& row);

// Whether the list shows exactly these rows, in this order.
bool Shows(ui::ListView& list, const std::vector<ListRow>& rows);
