// What a refresh paints again: only the process rows that look different,
// and the module list only when the re-selected process has other modules.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/Form1.h"
#include "monitor/ProcessRows.h"

namespace {

void PaintEverything() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::vector<ProcessRowTexts> Rows(int count) {
  std::vector<ProcessRowTexts> rows;
  for (int i = 0; i < count; ++i) {
    const uint32_t pid = 0x40 + static_cast<uint32_t>(i);
    rows.push_back({"P" + std::to_string(i) + ".EXE",
                    {HexText(pid), HexText(0x1000), PriorityName(8), "C:\\P" + std::to_string(i) + ".EXE"},
                    pid});
  }
  return rows;
}

ProcessRowSource SourceOf(const std::vector<ProcessRowTexts>& rows) {
  return [rows](const std::function<void(const ProcessRowTexts&)>& add) {
    for (const ProcessRowTexts& row : rows) add(row);
  };
}

// The part of the list that a row covers: the waiting part ends where the list's client area ends.
RECT RowBounds(ui::ListView* list, int index) {
  RECT bounds{}, client, shown;
  bounds.left = LVIR_BOUNDS;
  SendMessageA(list->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&bounds));
  GetClientRect(list->Handle(), &client);
  IntersectRect(&shown, &bounds, &client);
  return shown;
}

// The part of the window waiting to be painted; empty when none.
RECT Waiting(HWND window) {
  RECT waiting{};
  if (!GetUpdateRect(window, &waiting, FALSE)) SetRectEmpty(&waiting);
  return waiting;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

bool NothingWaits(HWND window) { return GetUpdateRect(window, nullptr, FALSE) == FALSE; }

// Shown above the windows of the test programs that run beside this one:
// one of them moving over the lists would add parts to paint of its own.
void ShowOnTop(TForm1& form) {
  form.Show();
  SetWindowPos(form.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PaintEverything();
}

class RepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowOnTop(form);
    form.Monitor().processes.Fill(SourceOf(rows));
    PaintEverything();
    ASSERT_TRUE(NothingWaits(form.ListView1->Handle())) << "a shown, painted list to start from";
  }
  // As after a user's clicks: row 2 selected, the focus mark on row 5.
  void SelectTwoFocusFive() {
    form.ListView1->Item(2).SetSelected(true);
    LVITEMA focus{};
    focus.stateMask = LVIS_FOCUSED;
    focus.state = LVIS_FOCUSED;
    SendMessageA(form.ListView1->Handle(), LVM_SETITEMSTATE, 5, reinterpret_cast<LPARAM>(&focus));
  }
  std::vector<ProcessRowTexts> rows = Rows(8);
  TForm1 form{nullptr};  // not created: the rows come from the tests only
};

TEST_F(RepaintTest, OnlyRowsThatLookDifferentArePaintedAgain) {
  form.Monitor().processes.Fill(SourceOf(rows));
  EXPECT_TRUE(NothingWaits(form.ListView1->Handle())) << "the same rows: nothing to paint";
  EXPECT_TRUE(NothingWaits(form.ListView2->Handle()));
  EXPECT_TRUE(NothingWaits(form.Panel3->Handle()));

  rows[3].subItems[2] = PriorityName(13);
  form.Monitor().processes.Fill(SourceOf(rows));
  EXPECT_TRUE(SameRect(Waiting(form.ListView1->Handle()), RowBounds(form.ListView1, 3)));
  EXPECT_EQ(form.ListView1->Item(3).SubItem(2), "High");
}

TEST_F(RepaintTest, SelectionAndFocusMarksCount) {
  const HWND list = form.ListView1->Handle();
  SelectTwoFocusFive();
  PaintEverything();

  // The focus mark is not kept; the selected row, selected again, may be painted again too.
  form.Monitor().processes.Fill(SourceOf(rows));
  EXPECT_TRUE(form.ListView1->Item(2).Selected());
  const RECT fifth = RowBounds(form.ListView1, 5), second = RowBounds(form.ListView1, 2);
  const RECT waiting = Waiting(list);
  EXPECT_TRUE(waiting.top <= fifth.top && waiting.bottom >= fifth.bottom) << "the row that lost its focus mark";
  EXPECT_TRUE(waiting.top >= second.top && waiting.bottom <= fifth.bottom) << "no row above or below";
  PaintEverything();

  // The selected process moved to another row: both rows change.
  std::swap(rows[2], rows[6]);
  form.Monitor().processes.Fill(SourceOf(rows));
  EXPECT_TRUE(form.ListView1->Item(6).Selected());
  const RECT sixth = RowBounds(form.ListView1, 6);
  RECT both;
  UnionRect(&both, &second, &sixth);
  EXPECT_TRUE(SameRect(Waiting(list), both));
}

TEST_F(RepaintTest, TheSameRowsEndAsRebuiltOnes) {
  const HWND list = form.ListView1->Handle();
  SelectTwoFocusFive();
  std::vector<int> reselected;  // rows reported while one is selected, as the module list sees them
  form.ListView1->OnChange = [&](ui::Object*, ui::ListItem item, ui::ItemChange change) {
    if (change == ui::ItemChange::State && form.ListView1->SelectedCount() > 0) reselected.push_back(item.Index());
  };

  form.Monitor().processes.Fill(SourceOf(rows));
  EXPECT_EQ(reselected, std::vector<int>{2}) << "the module list is rebuilt once, for the selected row";
  EXPECT_EQ(form.ListView1->SelectedCount(), 1);
  EXPECT_TRUE(form.ListView1->Item(2).Selected());
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1) << "no focus mark";
  for (int i = 0; i < form.ListView1->Count(); ++i) {
    ui::ListItem row = form.ListView1->Item(i);
    EXPECT_EQ(row.Data(), rows[static_cast<size_t>(i)].data);
    EXPECT_EQ(row.Caption(), rows[static_cast<size_t>(i)].caption);
    EXPECT_EQ(row.SubItem(3), rows[static_cast<size_t>(i)].subItems[3]);
  }
}

TEST_F(RepaintTest, TheWholeListWhenRowsComeOrGo) {
  const HWND list = form.ListView1->Handle();
  RECT client;
  GetClientRect(list, &client);
  rows.pop_back();
  form.Monitor().processes.Fill(SourceOf(rows));
  const RECT waiting = Waiting(list);
  EXPECT_TRUE(waiting.top <= client.top + 1 && waiting.bottom >= client.bottom - 1);
}

TEST_F(RepaintTest, AScrolledListComparesTheRowsInSight) {
  const HWND list = form.ListView1->Handle();
  rows = Rows(200);
  form.Monitor().processes.Fill(SourceOf(rows));
  SendMessageA(list, LVM_ENSUREVISIBLE, 150, FALSE);
  PaintEverything();
  const int top = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
  ASSERT_GT(top, 0);

  rows[static_cast<size_t>(top) + 1].subItems[2] = PriorityName(4);
  form.Monitor().processes.Fill(SourceOf(rows));
  if (SendMessageA(list, LVM_GETTOPINDEX, 0, 0) == top) {
    EXPECT_TRUE(SameRect(Waiting(list), RowBounds(form.ListView1, top + 1)));
  } else {
    EXPECT_FALSE(NothingWaits(list)) << "the list shows other rows now";
  }
}

TEST_F(RepaintTest, WhatWaitedToBePaintedBeforeStillWaits) {
  const HWND list = form.ListView1->Handle();
  RECT corner{0, 0, 5, 5};
  InvalidateRect(list, &corner, TRUE);
  form.Monitor().processes.Fill(SourceOf(rows));
  EXPECT_TRUE(SameRect(Waiting(list), corner));
}

// With the real snapshot: the re-selected process keeps its modules.
class ModuleRepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.DoCreate();
    ShowOnTop(form);
  }
  TForm1 form{nullptr};
};

TEST_F(ModuleRepaintTest, TheSameModulesAreNotPaintedAgain) {
  const DWORD self = GetCurrentProcessId();
  for (int i = 0; i < form.ListView1->Count(); ++i)
    if (form.ListView1->Item(i).Data() == self) form.ListView1->Item(i).SetSelected(true);
  ASSERT_GT(form.ListView2->Count(), 0);
  const std::string divider = form.Panel3->Caption();
  PaintEverything();

  form.RefreshProcessList();
  ASSERT_EQ(form.ListView1->SelectedCount(), 1);
  EXPECT_TRUE(NothingWaits(form.ListView2->Handle()));
  EXPECT_TRUE(NothingWaits(form.Panel3->Handle()));
  EXPECT_EQ(form.Panel3->Caption(), divider);

  // Other rows than it shows: the list is built again, and painted.
  form.ListView2->Clear();
  PaintEverything();
  form.RefreshProcessList();
  EXPECT_GT(form.ListView2->Count(), 0);
  EXPECT_FALSE(NothingWaits(form.ListView2->Handle()));
}

}  // namespace
