/*
 * Reads list rows back as texts, appends prepared rows, and compares a whole list with prepared
 * rows, so that a caller can skip a rebuild.
 */
#include "monitor/ListRows.h"

#include <string>

RowTexts TextsOf(ui::ListItem row) {
  RowTexts texts{row.Caption(), {}};
  const int count = row.SubItemCount();
  texts.subItems.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) texts.subItems.push_back(row.SubItem(i));
  return texts;
}

ui::ListItem AddRow(ui::ListView& list, const ListRow& row) {
  ui::ListItem added = list.Add();
  added.SetSourcePosition(row.sourcePosition);
  added.SetData(row.data);
  added.SetCaption(row.texts.caption);
  for (const std::string& text : row.texts.subItems) added.AddSubItem(text);
  return added;
}

bool Shows(ui::ListView& list, const std::vector<ListRow>& rows) {
  if (list.Count() != static_cast<int>(rows.size())) return false;
  for (int i = 0; i < list.Count(); ++i) {
    ui::ListItem shown = list.Item(i);
    const ListRow& row = rows[static_cast<size_t>(i)];
    // Rows with equal texts from another snapshot position still count as different, because the
    // list would otherwise keep an outdated source position.
    if (shown.Data() != row.data || shown.SourcePosition() != row.sourcePosition) return false;
    if (!(TextsOf(shown) == row.texts)) return false;
  }
  return true;
}
