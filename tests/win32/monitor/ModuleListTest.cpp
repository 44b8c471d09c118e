// The module list follows the process list's change notifications.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/TargetProcess.h"
#include "monitor/ModuleRowText.h"
#include "monitor/ProcessRowText.h"
#include "platform/Win32Platform.h"

namespace {

// Selects rows in the form's process list and checks what the module list (ListView2) and the
// divider (Panel3) show in response. A selection makes the list report a state change, and
// ListView1Change answers it; some tests call that handler directly to choose the row and the kind
// of change. DoCreate fills the process list, so a target started later has no row until
// RefreshProcessList runs. The row finders return an empty item when nothing matches, which tests
// as false.
ui::ListItem RowOf(ui::ListView* list, DWORD pid) {
  for (int i = 0; i < list->Count(); ++i)
    if (list->Item(i).Data() == pid) return list->Item(i);
  return ui::ListItem();
}

// Compares without regard to case, since Windows may report one file name in different cases. The
// first match wins.
ui::ListItem RowCaptioned(ui::ListView* list, const std::string& caption) {
  for (int i = 0; i < list->Count(); ++i)
    if (lstrcmpiA(list->Item(i).Caption().c_str(), caption.c_str()) == 0) return list->Item(i);
  return ui::ListItem();
}

// What the module list and the divider show, to tell whether they changed.
struct Shown {
  std::vector<std::string> modules;
  std::string divider;
  bool operator==(const Shown& other) const { return modules == other.modules && divider == other.divider; }
};

// Rows are taken in display order, so a moved row counts as a change; sizes and counts are not
// compared. The "|" cannot occur in a Windows file name, so caption and path cannot run together.
Shown ShownBy(TForm1& form) {
  Shown shown;
  for (int i = 0; i < form.ListView2->Count(); ++i) {
    ui::ListItem row = form.ListView2->Item(i);
    shown.modules.push_back(row.Caption() + "|" + row.SubItem(kPathSubItem));
  }
  shown.divider = form.Panel3->Caption();
  return shown;
}

// The image size a module's own headers give, independent of the snapshot.
DWORD ImageSize(HMODULE module) {
  // A module handle is the address where the image is loaded, and its DOS header holds the offset
  // of the NT headers. This works only for modules loaded in our own process.
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(module) + dos->e_lfanew);
  return nt->OptionalHeader.SizeOfImage;
}

// A null module gives the path of the running executable. The buffer starts zeroed, so a failed
// call yields an empty string.
std::string ModulePath(HMODULE module) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, MAX_PATH);
  return path;
}

// In C:\a\b.dll the last separator is at 4, so the name starts at 5. Without a separator npos + 1
// wraps to 0 and the whole text is returned.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

class ModuleListTest : public ::testing::Test {
 protected:
  void SetUp() override { form.DoCreate(); }

  // Searches again at each call, so no test holds on to a row from before a refresh.
  ui::ListItem OwnRow() { return RowOf(form.ListView1, GetCurrentProcessId()); }

  TForm1 form{nullptr};
};

TEST_F(ModuleListTest, SelectingOurOwnProcessListsItsModules) {
  ui::ListItem own = OwnRow();
  ASSERT_TRUE(own);
  own.SetSelected(true);  // the list reports the state change, as for a click

  EXPECT_EQ(form.Panel3->Caption(), own.SubItem(kFullNameSubItem));
  const Win32NumberFormat sizes;
  for (HMODULE module : {GetModuleHandleA(nullptr), GetModuleHandleA("kernel32.dll")}) {
    const std::string path = ModulePath(module);
    SCOPED_TRACE(path);
    ui::ListItem row = RowCaptioned(form.ListView2, FileName(path));
    ASSERT_TRUE(row) << "not in a list of " << form.ListView2->Count() << " modules";
    EXPECT_EQ(row.SubItemCount(), 4);
    EXPECT_EQ(lstrcmpiA(row.SubItem(kPathSubItem).c_str(), path.c_str()), 0) << row.SubItem(kPathSubItem);
    // The expected text comes from the image headers, so the snapshot's size is checked against a
    // second source.
    EXPECT_EQ(row.SubItem(kSizeSubItem), sizes.Grouped(static_cast<int32_t>(ImageSize(module))));
    EXPECT_EQ(row.Data(), 0u);
    for (int count : {kGlobalCountSubItem, kProcessCountSubItem}) {
      const std::string text = row.SubItem(count);
      // Only plain decimal survives the way to a number and back: "-1" and "65535" do, while "007"
      // would return as "7".
      EXPECT_EQ(std::to_string(std::stol(text)), text) << "a count in signed decimal";
    }
  }
  // The executable comes first, as the snapshot gives it.
  EXPECT_EQ(lstrcmpiA(form.ListView2->Item(0).Caption().c_str(), FileName(ModulePath(nullptr)).c_str()), 0);
}

TEST_F(ModuleListTest, TheReportedRowIsListedEvenWhenAnotherIsSelected) {
  TargetProcess target("reported row");
  form.RefreshProcessList();
  ui::ListItem targetRow = RowOf(form.ListView1, target.Pid());
  ASSERT_TRUE(targetRow);
  OwnRow().SetSelected(true);
  // The target's modules must be absent first, or finding them after the call would prove nothing.
  ASSERT_FALSE(RowCaptioned(form.ListView2, "VantorTarget.exe"));

  // As when the previously focused row reports losing its focus mark.
  form.ListView1Change(form.ListView1, targetRow, ui::ItemChange::State);
  EXPECT_TRUE(RowCaptioned(form.ListView2, "VantorTarget.exe"));
  EXPECT_EQ(form.Panel3->Caption(), targetRow.SubItem(kFullNameSubItem));
  EXPECT_FALSE(RowCaptioned(form.ListView2, FileName(ModulePath(nullptr))));
}

TEST_F(ModuleListTest, OnlyStateChangesWithASelectedRowCount) {
  TargetProcess target("ignored changes");
  form.RefreshProcessList();
  ui::ListItem targetRow = RowOf(form.ListView1, target.Pid());
  ASSERT_TRUE(targetRow);
  OwnRow().SetSelected(true);
  // Taken once and used for all the comparisons below, so a change left by one ignored
  // notification would also show in the next.
  const Shown before = ShownBy(form);
  ASSERT_FALSE(before.modules.empty());

  for (ui::ItemChange change : {ui::ItemChange::Text, ui::ItemChange::Image}) {
    form.ListView1Change(form.ListView1, targetRow, change);
    EXPECT_TRUE(ShownBy(form) == before) << "change kind " << static_cast<int>(change);
  }
  // The selected row losing its selection reports a state change with none selected.
  OwnRow().SetSelected(false);
  ASSERT_EQ(form.ListView1->SelectedCount(), 0);
  // Handling this call would list the target's modules in place of our own, so an unchanged view
  // shows that it was ignored.
  form.ListView1Change(form.ListView1, targetRow, ui::ItemChange::State);
  EXPECT_TRUE(ShownBy(form) == before);
}

TEST_F(ModuleListTest, AnEndedProcessLeavesTheListEmptyAndItsNameAndWhyOnTheDivider) {
  auto target = std::make_unique<TargetProcess>("ended before the click");
  const DWORD pid = target->Pid();
  form.RefreshProcessList();
  OwnRow().SetSelected(true);
  ASSERT_GT(form.ListView2->Count(), 0);
  target.reset();

  ui::ListItem row = RowOf(form.ListView1, pid);
  ASSERT_TRUE(row);
  row.SetSelected(true);
  EXPECT_EQ(form.ListView2->Count(), 0);
  // Beside its name, why, in the system's words: the identifier names no
  // process (87), or the ended process can no longer be read (5, 299).
  std::vector<std::string> expected;
  for (DWORD error : {ERROR_INVALID_PARAMETER, ERROR_ACCESS_DENIED, ERROR_PARTIAL_COPY}) {
    char* words = nullptr;
    ASSERT_TRUE(
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPSTR>(&words), 0, nullptr));
    std::string reason = words;
    LocalFree(words);
    reason.erase(reason.find_last_not_of("\r\n ") + 1);
    expected.push_back(row.SubItem(kFullNameSubItem) + " (" + reason + ")");
  }
  EXPECT_NE(std::find(expected.begin(), expected.end(), form.Panel3->Caption()), expected.end())
      << form.Panel3->Caption();
  EXPECT_NE(form.Panel3->Caption().find("VantorTarget.exe"), std::string::npos) << form.Panel3->Caption();
}

TEST_F(ModuleListTest, TheIdleProcessListsNoModules) {
  // Windows lists the idle process as identifier 0; a module snapshot of 0 is the caller's own.
  ui::ListItem idle = form.ListView1->Add();
  idle.SetData(0);
  idle.SetCaption("[SYSTEM PROCESS]");
  // The divider takes the fourth text, the full name, and not the upper-case caption set above.
  for (const char* text : {"00000000", "00000000", "Idle", "[System Process]"}) idle.AddSubItem(text);
  // Our own modules are listed first, so the list has to be emptied, and a snapshot of 0 would
  // show as these same modules coming back.
  OwnRow().SetSelected(true);
  ASSERT_GT(form.ListView2->Count(), 0);
  idle.SetSelected(true);
  EXPECT_EQ(form.ListView2->Count(), 0);
  EXPECT_EQ(form.Panel3->Caption(), "[System Process]");
}

TEST_F(ModuleListTest, ARefreshRebuildsTheListForAProcessThatStillRuns) {
  TargetProcess target("still running");
  form.RefreshProcessList();
  RowOf(form.ListView1, target.Pid()).SetSelected(true);
  const Shown built = ShownBy(form);
  ASSERT_TRUE(RowCaptioned(form.ListView2, "VantorTarget.exe"));

  // With the list emptied and the divider spoiled, only a rebuild during the refresh can bring
  // back what was shown.
  form.ListView2->Clear();
  form.Panel3->SetCaption("stale");
  form.RefreshProcessList();
  ASSERT_EQ(form.ListView1->SelectedCount(), 1);
  // The refresh has to find the selected process again by its identifier, as the rows carry it in
  // Data.
  EXPECT_EQ(form.ListView1->Selected().Data(), target.Pid());
  EXPECT_TRUE(ShownBy(form) == built) << "divider: " << form.Panel3->Caption();
}

TEST_F(ModuleListTest, ARefreshAfterTheProcessEndedKeepsWhatIsShown) {
  auto target = std::make_unique<TargetProcess>("ends before the refresh");
  form.RefreshProcessList();
  RowOf(form.ListView1, target->Pid()).SetSelected(true);
  const Shown built = ShownBy(form);
  ASSERT_TRUE(RowCaptioned(form.ListView2, "VantorTarget.exe"));

  target.reset();
  form.RefreshProcessList();
  // The ended process has lost its row and nothing takes over the selection, so the modules and
  // the divider stay as they were built.
  EXPECT_EQ(form.ListView1->SelectedCount(), 0);
  EXPECT_TRUE(ShownBy(form) == built);
}

}  // namespace
