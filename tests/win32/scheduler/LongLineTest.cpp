// The schedule editor beside a line far longer than any a person types, with
// the controls Vantor.exe itself is made with: the list keeps wide texts, and
// each item the editor reads crosses from them to its single-byte texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ProgramControls.h"
#include "common/TemporaryFolder.h"
#include "fakes/FakePlatform.h"
#include "scheduler/Cron.h"
#include "scheduler/CronForm.h"
#include "scheduler/TestFiles.h"
#include "ui/Forms.h"

namespace {

using Lines = std::vector<std::string>;

const char kShortLine[] = "LOG 31 23 59 12 * Z:\\a.log";

// A LOG line whose target is `length` characters, each of them set by its
// place, so that a line cut, shifted or mixed with another reads different.
std::string LongLine(size_t length) {
  std::string target = "Z:\\" + std::to_string(length) + "-";
  for (size_t i = target.size(); i < length; ++i) target += static_cast<char>('a' + i % 26);
  target.resize(length);
  return "LOG * * * * * " + target;
}

class LongLineTest : public testing::Test {
 protected:
  void SetUp() override {
    auto clock = std::make_unique<FakeClock>();
    clock->Set(9, 0);
    cronOwned = std::make_unique<Cron>(nullptr, Win32CronPlatform(std::move(clock)), folder / "WATCH.sch");
    cron = cronOwned.get();
  }

  std::string Schedule() const { return Content(cron->ScheduleFileName()); }
  Lines Listed() const {
    Lines lines;
    for (int i = 0; i < dialog->lCronLines->Count(); ++i) lines.push_back(dialog->lCronLines->Item(i));
    return lines;
  }
  int ListedAt(const std::string& line) const {
    const Lines lines = Listed();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  }
  // A click of the left mouse button in the middle of an item.
  void ClickItem(int index) const {
    const HWND list = dialog->lCronLines->Handle();
    RECT item{};
    ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)), LB_ERR);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
  }
  static void Press(ui::Control* button) { SendMessageA(button->Handle(), BM_CLICK, 0, 0); }

  TemporaryFolder folder{"vantor-long-line"};
  ProgramControls classes;  // before the windows, which take the classes at creation
  ui::Form owner{nullptr};
  std::unique_ptr<Cron> cronOwned;
  Cron* cron = nullptr;
  std::unique_ptr<TCron> dialog;
};

// About the 512 characters of the conversion's buffer, and far past it.
TEST_F(LongLineTest, TheEditorLoadsSavesAndDeletesBesideALongLine) {
  for (size_t length : {500, 511, 512, 513, 520, 4096, 1024 * 1024}) {
    SCOPED_TRACE("target of " + std::to_string(length) + " characters");
    const std::string longLine = LongLine(length);
    const std::string longLineInFile = longLine + "\r\n";
    Write(cron->ScheduleFileName(), std::string(kShortLine) + "\r\n" + longLineInFile);
    dialog = std::make_unique<TCron>(&owner, *cron);
    dialog->Show();
    ASSERT_TRUE(IsWindowUnicode(dialog->lCronLines->Handle())) << "the list of Vantor.exe's classes";
    ASSERT_TRUE(Listed() == (Lines{kShortLine, longLine})) << "the long line listed whole";

    // The short line saved as it was loaded.
    ClickItem(0);
    EXPECT_EQ(dialog->eProgram->Text(), "Z:\\a.log");
    Press(dialog->BitBtn2);
    std::string schedule = Schedule();
    EXPECT_EQ(schedule.find(longLineInFile), schedule.size() - longLineInFile.size()) << "the long line whole, last";
    EXPECT_EQ(schedule.find("\r\n"), schedule.size() - longLineInFile.size() - 2) << "and one line before it";
    EXPECT_EQ(ListedAt(longLine), 1);

    // The long line loaded into the boxes and saved from them.
    ClickItem(ListedAt(longLine));
    EXPECT_TRUE(dialog->eProgram->Text() == longLine.substr(longLine.find("Z:\\"))) << "the whole target";
    Press(dialog->BitBtn2);
    schedule = Schedule();
    EXPECT_EQ(schedule.find(longLineInFile), schedule.size() - longLineInFile.size()) << "the long line whole";

    // The short line deleted.
    const int shortLine = ListedAt(kShortLine);
    ASSERT_GE(shortLine, 0);
    ClickItem(shortLine);
    Press(dialog->BitBtn1);
    EXPECT_TRUE(Schedule() == longLineInFile) << "the long line alone, whole";
    EXPECT_TRUE(Listed() == Lines{longLine});
    dialog.reset();
  }
}

}  // namespace
