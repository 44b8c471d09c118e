// A click on a column heading sorts that list once, ascending.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "monitor/ModuleRowText.h"
#include "monitor/ProcessRowText.h"

namespace {

// A left click on a heading, as the header control receives it; the list
// then reports the column click to the form.
void ClickHeading(ui::ListView* list, int position) {
  HWND header = ListView_GetHeader(list->Handle());
  RECT r{};
  ASSERT_TRUE(Header_GetItemRect(header, position, &r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(header, WM_LBUTTONUP, 0, at);
}

// Each row as one text, in display order, so that a row torn apart shows.
std::vector<std::string> Rows(ui::ListView* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->Count(); ++i) {
    ui::ListItem row = list->Item(i);
    std::string text = row.Caption() + "|" + std::to_string(row.Data());
    for (int k = 0; k < row.SubItemCount(); ++k) text += "|" + row.SubItem(k);
    rows.push_back(text);
  }
  return rows;
}

std::vector<std::string> Sorted(std::vector<std::string> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A size text read back as a number, whatever the locale's separator.
long long SizeValue(const std::string& text) {
  long long value = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

std::vector<long long> Sizes(ui::ListView* list) {
  std::vector<long long> sizes;
  for (int i = 0; i < list->Count(); ++i) sizes.push_back(SizeValue(list->Item(i).SubItem(kSizeSubItem)));
  return sizes;
}

class ListSortingTest : public ::testing::Test {
 protected:
  void SetUp() override { form.DoCreate(); }

  void ShowOwnModules() {
    for (int i = 0; i < form.ListView1->Count(); ++i)
      if (form.ListView1->Item(i).Data() == GetCurrentProcessId()) form.ListView1->Item(i).SetSelected(true);
    ASSERT_GT(form.ListView2->Count(), 2);
  }

  TForm1 form{nullptr};
};

TEST_F(ListSortingTest, SizeSortsTheModulesByNumber) {
  ShowOwnModules();
  const std::vector<std::string> before = Rows(form.ListView2);
  std::vector<long long> sizes = Sizes(form.ListView2);
  ASSERT_FALSE(std::is_sorted(sizes.begin(), sizes.end())) << "the snapshot order would prove nothing";
  std::sort(sizes.begin(), sizes.end());
  ASSERT_LT(std::to_string(sizes.front()).size(), std::to_string(sizes.back()).size())
      << "sizes of one length sort the same as texts";

  ClickHeading(form.ListView2, 3);
  EXPECT_EQ(Sizes(form.ListView2), sizes);
  EXPECT_EQ(Sorted(Rows(form.ListView2)), Sorted(before)) << "rows move whole";

  // Again: an ordered list stays as it is.
  const std::vector<std::string> once = Rows(form.ListView2);
  ClickHeading(form.ListView2, 3);
  EXPECT_EQ(Rows(form.ListView2), once);
}

TEST_F(ListSortingTest, ProcessNameSortsTheCaptionsByTheLocaleCollation) {
  const std::vector<std::string> before = Rows(form.ListView1);
  ASSERT_GT(before.size(), 2u);
  ClickHeading(form.ListView1, 0);
  ASSERT_EQ(Sorted(Rows(form.ListView1)), Sorted(before)) << "rows move whole";
  for (int i = 1; i < form.ListView1->Count(); ++i) {
    const std::string previous = form.ListView1->Item(i - 1).Caption();
    const std::string next = form.ListView1->Item(i).Caption();
    EXPECT_LE(lstrcmpA(previous.c_str(), next.c_str()), 0) << previous << " before " << next;
  }
}

TEST_F(ListSortingTest, EveryHeadingSortsByItsOwnColumn) {
  ShowOwnModules();
  struct Heading {
    ui::ListView* list;
    int position;
    int subItem;  // -1 for the caption
    bool rightAligned;
  };
  const Heading headings[] = {
      {form.ListView1, 1, kProcessIdSubItem, false},
      {form.ListView1, 2, kModuleIdSubItem, false},
      {form.ListView1, 3, kPrioritySubItem, false},
      {form.ListView1, 4, kFullNameSubItem, false},
      {form.ListView2, 0, -1, false},
      {form.ListView2, 1, kGlobalCountSubItem, true},
      {form.ListView2, 2, kProcessCountSubItem, true},
      {form.ListView2, 4, kPathSubItem, false},
  };
  for (const Heading& h : headings) {
    SCOPED_TRACE((h.list == form.ListView1 ? "process list, column " : "module list, column ") +
                 std::to_string(h.position));
    ClickHeading(h.list, h.position);
    for (int i = 1; i < h.list->Count(); ++i) {
      const std::string previous = h.list->Item(i - 1).SubItem(h.subItem);
      const std::string next = h.list->Item(i).SubItem(h.subItem);
      // The counts are numbers: they come in order of size.
      if (h.rightAligned)
        EXPECT_LE(SizeValue(previous), SizeValue(next)) << "'" << previous << "' before '" << next << "'";
      else
        EXPECT_LE(lstrcmpA(previous.c_str(), next.c_str()), 0) << "'" << previous << "' before '" << next << "'";
    }
  }
}

TEST_F(ListSortingTest, AnEmptyListSortsWithoutHarm) {
  ASSERT_EQ(form.ListView2->Count(), 0);
  for (int position = 0; position < 5; ++position) ClickHeading(form.ListView2, position);
  EXPECT_EQ(form.ListView2->Count(), 0);
}

}  // namespace
