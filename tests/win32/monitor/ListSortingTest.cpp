// A click on a column heading sorts that list, ascending, and the sort
// holds across the refreshes that follow.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Form1.h"
#include "common/TargetProcess.h"
#include "common/TemporaryFolder.h"
#include "fakes/FakePlatform.h"
#include "monitor/ListRows.h"
#include "monitor/ListSort.h"
#include "monitor/ProcessMonitor.h"
#include "monitor/ModuleRowText.h"
#include "monitor/ProcessRowText.h"
#include "monitor/Toolhelp.h"
#include "scheduler/CopiedProgram.h"
#include "scheduler/Cron.h"
#include "scheduler/TestFiles.h"
#include "ui/Application.h"
#include "ui/Timer.h"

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
    const RowTexts texts = TextsOf(list->Item(i));
    std::string text = texts.caption + "|" + std::to_string(list->Item(i).Data());
    for (const std::string& subItem : texts.subItems) text += "|" + subItem;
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

  // A click on Single, as the user gives it.
  void ClickSingle() { SendMessageA(form.bSingle->Handle(), BM_CLICK, 0, 0); }

  TemporaryFolder scheduleFolder{"vantor-sort-schedule"};
  FakeClock* clock = new FakeClock;  // the form's Cron owns it
  TForm1 form{nullptr, Win32CronPlatform(std::unique_ptr<Clock>(clock)), scheduleFolder.Path() + "\\WATCH.sch"};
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

// Byte order backwards: a sort in it shows that the collation handed in ordered it.
struct BackwardsCollation : FakeCollation {
  int Compare(std::string_view a, std::string_view b) const override { return -FakeCollation::Compare(a, b); }
};

// The monitor orders a column click's rows, at the click and at each
// rebuild, and writes the module sizes, with what the main window hands it.
TEST(MonitorPlatformTest, TheListsSortAndWriteSizesWithWhatTheyAreHanded) {
  ASSERT_TRUE(BindToolhelp()) << "the module walk";
  ui::Form window(nullptr);
  auto* processes = new ui::ListView(&window, &window);
  auto* modules = new ui::ListView(&window, &window);
  for (ui::ListView* list : {processes, modules})
    for (const char* heading : {"Name", "Global", "Process", "Size", "Path"})
      list->AddColumn(heading, 50, ui::ColumnAlign::Left);
  auto* divider = new ui::Panel(&window, &window);
  auto* ghost = new ui::Panel(&window, &window);
  auto* timer = new ui::Timer(&window);
  auto* interval = new ui::SpinEdit(&window, &window);
  ProcessMonitor monitor(window, MonitorControls{*processes, *modules, *divider, *ghost, *timer, *interval},
                         MonitorPlatform{std::make_unique<BackwardsCollation>(), std::make_unique<FakeNumberFormat>()});
  processes->OnChange = [&](ui::Object*, ui::ListItem item, ui::ItemChange change) {
    monitor.modules.ProcessChange(item, change);
  };
  const uint32_t self = GetCurrentProcessId();
  std::vector<ProcessRowTexts> rows;
  for (const char* name : {"B.EXE", "A.EXE", "C.EXE"})
    rows.push_back({name, {HexText(0), HexText(self), PriorityName(8), name}, self});
  const ProcessRowSource source = [&](const std::function<void(const ProcessRowTexts&)>& add) {
    for (const ProcessRowTexts& row : rows) add(row);
  };
  monitor.processes.Fill(source);
  monitor.processes.SortBy(SortValueFor(0, false));
  const std::vector<std::string> backwards = {"C.EXE", "B.EXE", "A.EXE"};
  EXPECT_EQ(monitor.processes.Captions(), backwards) << "at the click";
  std::swap(rows[0], rows[2]);
  rows.push_back({"D.EXE", {HexText(0), HexText(self + 4), PriorityName(8), "D.EXE"}, self + 4});
  monitor.processes.Fill(source);
  EXPECT_EQ(monitor.processes.Captions(), (std::vector<std::string>{"D.EXE", "C.EXE", "B.EXE", "A.EXE"}))
      << "at a rebuild";

  processes->Item(1).SetSelected(true);
  ASSERT_GT(modules->Count(), 2);
  std::vector<std::string> names;
  for (int i = 0; i < modules->Count(); ++i) {
    const std::string size = modules->Item(i).SubItem(kSizeSubItem);
    EXPECT_TRUE(size.size() > 2 && size.front() == '<' && size.back() == '>') << size;
    names.push_back(modules->Item(i).Caption());
  }
  monitor.modules.SortBy(SortValueFor(0, false));
  std::sort(names.begin(), names.end(), std::greater<>());
  std::vector<std::string> sorted;
  for (int i = 0; i < modules->Count(); ++i) sorted.push_back(modules->Item(i).Caption());
  EXPECT_EQ(sorted, names);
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

// The processes in snapshot order, by identifier.
std::vector<DWORD> SnapshotOrder() {
  std::vector<DWORD> pids;
  WalkProcesses([&](const PROCESSENTRY32W& entry) { pids.push_back(entry.th32ProcessID); });
  return pids;
}

// Those of `pids` that are also in `others`, in the order of `pids`: processes
// of other tests come and go between two snapshots.
std::vector<DWORD> AlsoIn(const std::vector<DWORD>& pids, const std::vector<DWORD>& others) {
  std::vector<DWORD> common;
  for (DWORD pid : pids)
    if (std::find(others.begin(), others.end(), pid) != others.end()) common.push_back(pid);
  return common;
}

int RowIndexOf(ui::ListView* list, DWORD pid) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Item(i).Data() == pid) return i;
  return -1;
}

// Two copies of our target program in folders of their own, under one file
// name that no other test uses: two rows of equal name.
class SortHoldsTest : public ListSortingTest {
 protected:
  void SetUp() override {
    twins[0] = std::make_unique<CopiedProgram>(TargetProcess::ExecutablePath(),
                                               folder.Subfolder("a") + "\\VSortTwin.exe", "--no-window sort twin");
    twins[1] = std::make_unique<CopiedProgram>(TargetProcess::ExecutablePath(),
                                               folder.Subfolder("b") + "\\VSortTwin.exe", "--no-window sort twin");
    ListSortingTest::SetUp();
  }
  void TearDown() override {
    twins[0].reset();
    twins[1].reset();
  }

  // The twins' identifiers, the first in snapshot order first.
  std::vector<DWORD> TwinsInSnapshotOrder() { return AlsoIn(SnapshotOrder(), {twins[0]->Pid(), twins[1]->Pid()}); }

  // Rows in order of the texts of one column, and rows of equal texts in
  // snapshot order: what a stable sort of the snapshot gives.
  void ExpectSortedBy(int subItem) {
    std::map<std::string, std::vector<DWORD>> byText;
    for (int i = 0; i < form.ListView1->Count(); ++i) {
      ui::ListItem row = form.ListView1->Item(i);
      const std::string text = row.SubItem(subItem);
      if (i > 0) {
        const std::string previous = form.ListView1->Item(i - 1).SubItem(subItem);
        EXPECT_LE(lstrcmpA(previous.c_str(), text.c_str()), 0) << "'" << previous << "' before '" << text << "'";
      }
      byText[text].push_back(row.Data());
    }
    const std::vector<DWORD> snapshot = SnapshotOrder();
    for (const auto& equal : byText)
      EXPECT_EQ(AlsoIn(equal.second, snapshot), AlsoIn(snapshot, equal.second)) << "rows of '" << equal.first << "'";
  }

  TemporaryFolder folder{"vantor-sort"};
  std::unique_ptr<CopiedProgram> twins[2];
};

TEST_F(SortHoldsTest, AClickedSortHoldsAtSingleAndAtEveryTick) {
  ClickSingle();
  ASSERT_GE(RowIndexOf(form.ListView1, twins[1]->Pid()), 0);
  // Before any click, the snapshot's order.
  std::vector<DWORD> shown;
  for (int i = 0; i < form.ListView1->Count(); ++i) shown.push_back(form.ListView1->Item(i).Data());
  const std::vector<DWORD> snapshot = SnapshotOrder();
  EXPECT_EQ(AlsoIn(shown, snapshot), AlsoIn(snapshot, shown));
  std::vector<std::string> captions;
  for (int i = 0; i < form.ListView1->Count(); ++i) captions.push_back(form.ListView1->Item(i).Caption());
  ASSERT_FALSE(std::is_sorted(captions.begin(), captions.end())) << "the snapshot order would prove nothing";

  const std::vector<DWORD> twinOrder = TwinsInSnapshotOrder();
  ASSERT_EQ(twinOrder.size(), 2u);
  form.ListView1->Item(RowIndexOf(form.ListView1, twinOrder[1])).SetSelected(true);
  const int modules = form.ListView2->Count();
  ASSERT_GT(modules, 0);

  ClickHeading(form.ListView1, 0);
  {
    SCOPED_TRACE("after the click");
    ExpectSortedBy(-1);
  }
  ClickSingle();
  {
    SCOPED_TRACE("after Single");
    ExpectSortedBy(-1);
    EXPECT_LT(RowIndexOf(form.ListView1, twinOrder[0]), RowIndexOf(form.ListView1, twinOrder[1]))
        << "of equal names, the snapshot's first comes first";
    EXPECT_EQ(form.ListView1->Selected().Data(), twinOrder[1]) << "the selection stays";
    EXPECT_EQ(form.ListView2->Count(), modules);
  }

  // Another heading, then the timer at its shortest interval: a program
  // started meanwhile shows that the list was rebuilt.
  ClickHeading(form.ListView1, 3);
  {
    // Rows of one priority in snapshot order, not in the order of the sort before.
    SCOPED_TRACE("after a click on another heading");
    ExpectSortedBy(kPrioritySubItem);
  }
  form.SpinEdit1->SetText("0");
  SendMessageA(form.bStart->Handle(), BM_CLICK, 0, 0);
  CopiedProgram late(TargetProcess::ExecutablePath(), folder / "VSortLate.exe", "--no-window sort late");
  for (int i = 0; i < 500 && RowIndexOf(form.ListView1, late.Pid()) < 0; ++i) {
    ui::Application::Instance().ProcessMessages();
    Sleep(10);
  }
  SendMessageA(form.bStop->Handle(), BM_CLICK, 0, 0);
  ASSERT_GE(RowIndexOf(form.ListView1, late.Pid()), 0) << "the timer refreshed the list";
  SCOPED_TRACE("after the timer's refreshes, by priority");
  ExpectSortedBy(kPrioritySubItem);
}

TEST_F(ListSortingTest, ASortedModuleListStaysSortedAtARefresh) {
  ShowOwnModules();
  ClickHeading(form.ListView2, 3);
  std::vector<long long> sizes = Sizes(form.ListView2);
  ASSERT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
  const std::vector<std::string> sorted = Rows(form.ListView2);
  ClickSingle();
  EXPECT_EQ(Rows(form.ListView2), sorted);
}

TEST_F(SortHoldsTest, TheDispatcherTakesTheSnapshotsFirstOfANameWhateverTheSort) {
  ClickSingle();
  const std::vector<DWORD> twinOrder = TwinsInSnapshotOrder();
  ASSERT_EQ(twinOrder.size(), 2u);
  // Priorities that put the snapshot's second twin above its first when
  // the list is sorted by priority.
  auto prioritise = [&](DWORD first, DWORD second) {
    const DWORD classes[2][2] = {{first, HIGH_PRIORITY_CLASS}, {second, IDLE_PRIORITY_CLASS}};
    for (const auto& pair : classes) {
      HANDLE process = OpenProcess(PROCESS_SET_INFORMATION, FALSE, pair[0]);
      ASSERT_NE(process, nullptr);
      EXPECT_TRUE(SetPriorityClass(process, pair[1]));
      CloseHandle(process);
    }
    ClickSingle();
  };
  auto priorityOf = [&](DWORD pid) {
    return form.ListView1->Item(RowIndexOf(form.ListView1, pid)).SubItem(kPrioritySubItem);
  };
  prioritise(twinOrder[0], twinOrder[1]);
  if (lstrcmpA(priorityOf(twinOrder[0]).c_str(), priorityOf(twinOrder[1]).c_str()) < 0)
    prioritise(twinOrder[1], twinOrder[0]);
  ASSERT_GT(lstrcmpA(priorityOf(twinOrder[0]).c_str(), priorityOf(twinOrder[1]).c_str()), 0)
      << priorityOf(twinOrder[0]) << " / " << priorityOf(twinOrder[1]);

  ClickHeading(form.ListView1, 3);
  ASSERT_LT(RowIndexOf(form.ListView1, twinOrder[1]), RowIndexOf(form.ListView1, twinOrder[0]));

  Cron& cron = form.Scheduler();
  Write(cron.ScheduleFileName(), "KILL * 10 5 * * VSortTwin.exe\r\n");
  clock->Set(10, 4, 59, 990);
  cron.ScheduleNext();
  clock->Set(10, 5, 0, 30);
  form.cAutoUpdate->SetChecked(false);
  form.CronEvent(nullptr);
  cron.CronTimer().SetEnabled(false);
  DeleteFileA(cron.ScheduleFileName().c_str());

  EXPECT_LT(RowIndexOf(form.ListView1, twinOrder[1]), RowIndexOf(form.ListView1, twinOrder[0]))
      << "the dispatcher's refresh kept the sort";
  const bool firstEnded = (twinOrder[0] == twins[0]->Pid() ? twins[0] : twins[1])->WaitForExit(5000);
  EXPECT_TRUE(firstEnded) << "the snapshot's first of the name is ended";
  EXPECT_FALSE((twinOrder[1] == twins[0]->Pid() ? twins[0] : twins[1])->WaitForExit(0));
}

}  // namespace
