#pragma once
// The main window with a target process to act on, as the user or the
// scheduler would: refresh the list, select the process's row, run a handler.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/Form1.h"
#include "common/TargetProcess.h"

class CommandTest : public ::testing::Test {
 protected:
  CommandTest() : form(nullptr) {}
  // The main window on another schedule.
  CommandTest(CronPlatform cronPlatform, std::string scheduleFileName)
      : form(nullptr, std::move(cronPlatform), std::move(scheduleFileName)) {}

  void SetUp() override { form.DoCreate(); }

  ui::ListItem RowOf(DWORD pid) {
    for (int i = 0; i < form.ListView1->Count(); ++i)
      if (form.ListView1->Item(i).Data() == pid) return form.ListView1->Item(i);
    return ui::ListItem();
  }
  bool Listed(DWORD pid) { return static_cast<bool>(RowOf(pid)); }

  // Rebuilds the list and selects the process's row.
  void Select(DWORD pid) {
    form.RefreshProcessList();
    ui::ListItem row = RowOf(pid);
    ASSERT_TRUE(row) << "process " << pid << " is not listed";
    row.SetSelected(true);
    ASSERT_EQ(form.ListView1->Selected().Data(), pid);
  }

  // A process started after the list was built: listed afterwards only if a
  // command refreshed the list.
  std::unique_ptr<TargetProcess> StartLatecomer() {
    auto latecomer = std::make_unique<TargetProcess>("latecomer", "--no-window");
    EXPECT_FALSE(Listed(latecomer->Pid()));
    return latecomer;
  }

  static bool Checked(ui::RadioGroup* group, int item) {
    return SendMessageA(group->ItemHandle(item), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // The group acts as a row of buttons: nothing chosen, nothing checked.
  static void ExpectNothingChosen(ui::RadioGroup* group) {
    EXPECT_EQ(group->ItemIndex(), -1);
    for (int i = 0; i < group->Count(); ++i) EXPECT_FALSE(Checked(group, i)) << "item " << i;
  }

  TForm1 form;
};

// The window commands: each needs a window and says so when there is none.
struct WindowCommand {
  const char* name;
  std::function<void(TForm1&)> run;
};
inline const WindowCommand kCommandsThatNeedAWindow[] = {
    {"Hide", [](TForm1& f) { f.bHide->Click(); }},
    {"Show", [](TForm1& f) { f.bShow->Click(); }},
    {"Top", [](TForm1& f) { f.bTop->Click(); }},
    {"Caption", [](TForm1& f) { f.bCaption->Click(); }},
    {"Minimize", [](TForm1& f) { f.bMinimize->Click(); }},
    {"Bottom", [](TForm1& f) { f.bBottom->Click(); }},
    {"Destroy", [](TForm1& f) { f.bDestroy->Click(); }},
    {"Init", [](TForm1& f) { f.Button2->Click(); }},
    {"Input Yes", [](TForm1& f) { f.rgInput->ClickItem(0); }},
    {"Input No", [](TForm1& f) { f.rgInput->ClickItem(1); }},
};
