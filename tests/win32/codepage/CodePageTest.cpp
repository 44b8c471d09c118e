// The schedule file's encoding with the program's texts in UTF-8, as in
// Vantor.exe: the system's code pages through the real conversions, and the
// editor's round trip on a file in the old code page and on one in UTF-8.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Dialogs.h"
#include "common/TemporaryFolder.h"
#include "fakes/FakePlatform.h"
#include "platform/Win32Platform.h"
#include "scheduler/Cron.h"
#include "scheduler/CronForm.h"
#include "scheduler/EditorClicks.h"
#include "scheduler/TestFiles.h"
#include "ui/Forms.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kMark = "\xEF\xBB\xBF";
// In Windows-1252, the old code page of this Wine's locale, and in UTF-8.
const std::string kCafeOld = "Caf\xE9", kCafeUtf8 = "Caf\xC3\xA9";      // "Café"
const std::string kCremeOld = "Cr\xE8me", kCremeUtf8 = "Cr\xC3\xA8me";  // "Crème"
// Beyond Windows-1252: "Кино", "Блокнот" and "记事本".
const std::string kKino = "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE";
const std::string kNotepadRu = "\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE\xD1\x82";
const std::string kNotepadZh = "\xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC";

TEST(Win32CodePages, ThisProgramIsInUtf8BesideTheLocalesOldCodePage) {
  EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "the manifest's code page is not in force";
  const Win32CodePages codePages;
  EXPECT_TRUE(codePages.Utf8BesideOldCodePage());
  EXPECT_EQ(codePages.OldCodePage(), 1252u) << "the system locale of this Wine prefix is English";
}

TEST(Win32CodePages, TheOldCodePageBothWaysAndWhatItCannotHold) {
  const Win32CodePages codePages(1252);
  const struct {
    const char* name;
    std::string old, utf8;
  } both[] = {
      {"Café", kCafeOld, kCafeUtf8},
      {"the euro sign at 0x80", "\x80", "\xE2\x82\xAC"},
      {"nothing", "", ""},
  };
  for (const auto& c : both) {
    std::string utf8 = "x", old = "x";  // appended to
    EXPECT_TRUE(codePages.OldToUtf8(c.old, utf8)) << c.name;
    EXPECT_EQ(utf8, "x" + c.utf8) << c.name;
    EXPECT_TRUE(codePages.Utf8ToOld(c.utf8, old)) << c.name;
    EXPECT_EQ(old, "x" + c.old) << c.name;
  }
  const struct {
    const char* name;
    std::string utf8;
  } refused[] = {
      {"Cyrillic", "a" + kKino},
      {"Chinese", kNotepadZh},
      // Its nearest look-alike in 1252 is "a": no best fit either.
      {"a with macron", "\xC4\x81"},
      {"not UTF-8", kCafeOld},
  };
  for (const auto& c : refused) {
    std::string old = "x";
    EXPECT_FALSE(codePages.Utf8ToOld(c.utf8, old)) << c.name;
    EXPECT_EQ(old, "x") << c.name << ": nothing appended";
  }
}

// The editor on a real file, through its controls, with the real code pages.
class EditorRoundTripTest : public testing::Test {
 protected:
  void SetUp() override {
    cron = std::make_unique<Cron>(nullptr, Win32CronPlatform(std::make_unique<FakeClock>()), folder / "WATCH.sch");
  }
  void TearDown() override {
    dialog.reset();
    // A line not found again (its bytes changed on the way) is told in a box.
    EXPECT_EQ(boxes.Texts(), Lines{}) << "the editor had something to say";
  }

  TCron& Open(const std::string& schedule) {
    Write(cron->ScheduleFileName(), schedule);
    dialog = std::make_unique<TCron>(&owner, *cron);
    dialog->Show();
    return *dialog;
  }
  std::string Schedule() const { return Content(cron->ScheduleFileName()); }
  Lines Listed() const { return ListedLines(*dialog); }
  // Typed, and the line saved in place of the one clicked.
  void SaveProgramOf(int item, const std::string& program) {
    ClickItem(dialog->lCronLines, item);
    dialog->eProgram->SetFocus();
    SendMessageW(dialog->eProgram->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(program).c_str()));
    SendMessageA(dialog->BitBtn2->Handle(), BM_CLICK, 0, 0);
  }
  void Delete(int item) {
    ClickItem(dialog->lCronLines, item);
    SendMessageA(dialog->BitBtn1->Handle(), BM_CLICK, 0, 0);
  }
  // What a user types is the system's, in UTF-16.
  static std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                        &wide[0], static_cast<int>(wide.size()))));
    return wide;
  }

  DialogAnswerer boxes;
  TemporaryFolder folder{"vantor-codepage"};
  std::unique_ptr<Cron> cron;
  ui::Form owner{nullptr};
  std::unique_ptr<TCron> dialog;
};

// Written before, in the old code page: a hidden line and the line ends of
// three kinds too, which stay as they were.
TEST_F(EditorRoundTripTest, AFileInTheOldCodePageKeepsEveryByteOfTheOtherLines) {
  const std::string kill = "KILL * * * * * " + kCafeOld + ".exe\r\n&LOG * * 0 * * C:\\h" + kCafeOld + ".log\n";
  Open(kill + "RUN 0 * 8 30 * * C:\\a.exe\r\nLOG * * * * * C:\\" + kCremeOld + ".log");
  EXPECT_EQ(Listed(), (Lines{"KILL * * * * * " + kCafeUtf8 + ".exe", "RUN 0 * 8 30 * * C:\\a.exe",
                             "LOG * * * * * C:\\" + kCremeUtf8 + ".log"}));

  SaveProgramOf(1, "C:\\" + kCremeUtf8 + ".exe");
  EXPECT_EQ(Schedule(), kill + "RUN 0 * 8 30 * * C:\\" + kCremeOld + ".exe\r\nLOG * * * * * C:\\" + kCremeOld + ".log");
  Delete(2);
  EXPECT_EQ(Schedule(), kill + "RUN 0 * 8 30 * * C:\\" + kCremeOld + ".exe\r\n");
  EXPECT_EQ(Listed(), (Lines{"KILL * * * * * " + kCafeUtf8 + ".exe", "RUN 0 * 8 30 * * C:\\" + kCremeUtf8 + ".exe"}));

  // A name the old code page cannot hold: every line to UTF-8, behind a mark.
  SaveProgramOf(1, "C:\\" + kNotepadRu + ".exe");
  EXPECT_EQ(Schedule(), kMark + "KILL * * * * * " + kCafeUtf8 + ".exe\r\n&LOG * * 0 * * C:\\h" + kCafeUtf8 +
                            ".log\nRUN 0 * 8 30 * * C:\\" + kNotepadRu + ".exe\r\n");
}

TEST_F(EditorRoundTripTest, AFileInUtf8WithACyrillicNameChangesOnlyByTheLineSaved) {
  const std::string kill = "KILL * * * * * " + kKino + ".exe\r\n&LOG * * 0 * * C:\\" + kNotepadZh + ".log\n";
  Open(kill + "RUN 0 * 8 30 * * C:\\a.exe\r\nLOG * * * * * C:\\" + kCremeUtf8 + ".log");
  EXPECT_EQ(Listed(), (Lines{"KILL * * * * * " + kKino + ".exe", "RUN 0 * 8 30 * * C:\\a.exe",
                             "LOG * * * * * C:\\" + kCremeUtf8 + ".log"}));

  SaveProgramOf(1, "C:\\" + kNotepadRu + ".exe");
  EXPECT_EQ(Schedule(),
            kill + "RUN 0 * 8 30 * * C:\\" + kNotepadRu + ".exe\r\nLOG * * * * * C:\\" + kCremeUtf8 + ".log");
  Delete(2);
  EXPECT_EQ(Schedule(), kill + "RUN 0 * 8 30 * * C:\\" + kNotepadRu + ".exe\r\n");
}

}  // namespace
