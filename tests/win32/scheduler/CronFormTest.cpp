// The schedule editor through its real controls: clicks on list items, radio
// items and buttons, text typed into the boxes and the focus moving on.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/Dialogs.h"
#include "common/ProgramControls.h"
#include "common/TemporaryFolder.h"
#include "common/TextWidth.h"
#include "fakes/FakePlatform.h"
#include "scheduler/Cron.h"
#include "scheduler/CronForm.h"
#include "scheduler/EditorClicks.h"
#include "scheduler/History.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace {

using Lines = std::vector<std::string>;

// The leading # marks a line that is removed once it has been carried out. The fields after the
// keyword are day, hour, minute, month and weekday, so this one is due on 14 June at 9:30, half an
// hour after the clock that SetUp sets.
const char kOneShot[] = "#KILL 14 9 30 6 * NOTEPAD.EXE";

class CronFormTest : public testing::Test {
 protected:
  // One folder serves the whole suite, so the tests share file names and rely on RemoveFiles to
  // start clean. CronDialogTest inherits this pair, which makes it a folder of its own after the
  // first suite's is gone.
  static void SetUpTestSuite() {
    temporary = std::make_unique<TemporaryFolder>("vantor-editor");
    folder = temporary->Path();
  }
  static void TearDownTestSuite() { temporary.reset(); }

  void SetUp() override {
    auto fake = std::make_unique<FakeClock>();
    clock = fake.get();
    clock->Set(9, 0);
    ownCron = std::make_unique<Cron>(nullptr, Win32CronPlatform(std::move(fake)), folder + "\\WATCH.sch");
    cron = ownCron.get();
    RemoveFiles();
  }
  void TearDown() override {
    dialog.reset();
    RemoveFiles();
  }
  void RemoveFiles() {
    DeleteFileA(ScheduleFileName().c_str());
    DeleteFileA(cron->ScheduleTemporaryFileName().c_str());
    RemoveDirectoryA(cron->ScheduleTemporaryFileName().c_str());
    DeleteFileA(cron->ScheduleHistory().FileName().c_str());
  }

  // The dialog shown on the schedule as written, without a modal loop.
  TCron& Open(const std::string& schedule) {
    // An empty argument writes no file at all, so the dialog opens on whatever is there, which
    // after SetUp is no schedule.
    if (!schedule.empty()) Write(schedule);
    dialog = std::make_unique<TCron>(&owner, *cron);
    dialog->Show();
    return *dialog;
  }

  const std::string& ScheduleFileName() const { return cron->ScheduleFileName(); }
  // Binary mode keeps CR, LF and Ctrl-Z as given. The temporary stream is closed at the end of the
  // statement, so the bytes are on file before a dialog is built to read them.
  void Write(const std::string& bytes) const { std::ofstream(ScheduleFileName(), std::ios::binary) << bytes; }
  // The bytes are read back raw, so line ends are compared too. A missing file gives an empty
  // string, just as an empty one does.
  std::string Schedule() const {
    std::ifstream file(ScheduleFileName(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  Lines Listed() const { return ListedLines(*dialog); }
  static void Press(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }
  static void Press(ui::Control* button) { Press(button->Handle()); }
  // Into the box, as the user types: the focus goes there first.
  static void Type(ui::Edit* box, const std::string& text) {
    box->SetFocus();
    SendMessageA(box->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  static std::vector<int> SelectedItems(ui::ListBox* list) {
    std::vector<int> selected;
    for (int i = 0; i < list->Count(); ++i)
      if (list->Selected(i)) selected.push_back(i);
    return selected;
  }

  FakeClock* clock = nullptr;
  std::unique_ptr<Cron> ownCron;
  Cron* cron = nullptr;  // the one the dialog edits
  // The dialog is built with a pointer to this form, so the form is declared first and is
  // destroyed after it.
  ui::Form owner{nullptr};
  std::unique_ptr<TCron> dialog;
  inline static std::unique_ptr<TemporaryFolder> temporary;
  static std::string folder;
};

std::string CronFormTest::folder;

TEST_F(CronFormTest, TheDialogStandsAsDesigned) {
  TCron& form = Open("");
  EXPECT_EQ(form.Caption(), "Quarlo");
  // The client area of the design: 437 x 305 less a frame of 4 pixels on
  // each side and a caption of 19, whatever frame the system draws now.
  EXPECT_EQ(form.ClientWidth(), 437 - 8);
  EXPECT_EQ(form.ClientHeight(), 305 - 27);
  const int frameWidth = form.Width() - form.ClientWidth();
  const int frameHeight = form.Height() - form.ClientHeight();
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_THICKFRAME) << "resizable";
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), owner.Handle());
  EXPECT_EQ(form.Owner(), &owner);
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_EQ(form.Left(), area.left + (area.right - area.left - (429 + frameWidth)) / 2);
  EXPECT_EQ(form.Top(), area.top + (area.bottom - area.top - (278 + frameHeight)) / 2);

  auto fontOf = [](ui::Control* control) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control->Handle(), WM_GETFONT, 0, 0)), sizeof(font), &font);
    return std::string(font.lfFaceName) + " " + std::to_string(font.lfHeight);
  };
  EXPECT_EQ(fontOf(&form), "MS Sans Serif -11");
  EXPECT_EQ(fontOf(form.eProgram), "MS Sans Serif -11");
  EXPECT_EQ(fontOf(form.lMonths), "Courier -13");
  EXPECT_EQ(form.lMonths->FontColor(), RGB(0, 0, 0));

  const struct {
    const char* name;
    ui::Control* control;
    int left, top, width, height;
    const char* caption;
  } controls[] = {
      {"lCronLines", form.lCronLines, 6, 8, 417, 100, ""},  // a row left for lNextDue
      {"Label1", form.Label1, 8, 134, 42, 13, "Program:"},
      {"eProgram", form.eProgram, 56, 132, 281, 21, ""},
      {"BitBtn4", form.BitBtn4, 345, 130, 80, 25, "&Browse ..."},
      {"rType", form.rType, 6, 159, 57, 81, "Function:"},
      {"rStart", form.rStart, 62, 159, 67, 81, "Show"},
      {"Label2", form.Label2, 136, 172, 30, 13, "Day(s)"},
      {"eDays", form.eDays, 184, 168, 121, 21, ""},
      {"Label3", form.Label3, 136, 195, 34, 13, "Hour(s)"},
      {"eHours", form.eHours, 184, 192, 121, 21, ""},
      {"Label4", form.Label4, 136, 220, 43, 13, "Minute(s)"},
      {"eMinutes", form.eMinutes, 184, 216, 121, 21, ""},
      {"Label5", form.Label5, 312, 167, 41, 13, "Month(s)"},
      {"lMonths", form.lMonths, 316, 181, 42, 84, ""},  // widened to the weekday list, see below
      {"lDays", form.lDays, 360, 168, 66, 97, ""},
      {"BitBtn2", form.BitBtn2, 16, 248, 75, 25, "Save"},
      {"BitBtn1", form.BitBtn1, 120, 248, 75, 25, "&Delete"},
      {"BitBtn3", form.BitBtn3, 224, 248, 75, 25, "New"},
  };
  for (const auto& row : controls) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.control->Parent(), &form);
    EXPECT_EQ(row.control->Left(), row.left);
    EXPECT_EQ(row.control->Top(), row.top);
    // A label grows to its text where the font is wider than the designer's.
    if (dynamic_cast<ui::Label*>(row.control))
      EXPECT_GE(row.control->Width(), row.width);
    else
      EXPECT_EQ(row.control->Width(), row.width);
    EXPECT_EQ(row.control->Height(), row.height);
    EXPECT_EQ(row.control->Caption(), row.caption);
    // Whatever the frame measures, nothing falls outside the client area.
    EXPECT_LE(row.control->Left() + row.control->Width(), form.ClientWidth());
    EXPECT_LE(row.control->Top() + row.control->Height(), form.ClientHeight());
  }
  // No label's text is cut.
  for (ui::Label* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5})
    EXPECT_LE(TextWidth(label->Handle(), label->Caption()), label->Width()) << label->Caption();
  // Every month is readable without scrolling: each cell holds two digits
  // in the list's font and lies inside the list, which ends before lDays.
  HWND months = form.lMonths->Handle();
  RECT inside;
  GetClientRect(months, &inside);
  for (int k = 0; k < 12; ++k) {
    RECT cell{};
    SendMessageA(months, LB_GETITEMRECT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&cell));
    EXPECT_GE(cell.right - cell.left, TextWidth(months, "12")) << "month " << k + 1;
    EXPECT_GE(cell.left, 0) << "month " << k + 1;
    EXPECT_LE(cell.right, inside.right) << "month " << k + 1;
    EXPECT_LE(cell.bottom, inside.bottom) << "month " << k + 1;
  }
  EXPECT_LE(form.lMonths->Left() + form.lMonths->Width(), form.lDays->Left());
  for (ui::BitBtn* button : {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4})
    EXPECT_NE(button->Glyph(), nullptr) << button->Caption();
  EXPECT_EQ(form.CancelButton(), form.BitBtn1);
  EXPECT_EQ(form.DefaultButton(), nullptr);
  EXPECT_EQ(form.eHours->Hint(), "Hour in 24hr format");

  auto items = [](ui::RadioGroup* group) {
    Lines texts;
    for (int i = 0; i < group->Count(); ++i) {
      char text[32] = {};
      GetWindowTextA(group->ItemHandle(i), text, sizeof(text));
      texts.push_back(text);
    }
    return texts;
  };
  EXPECT_EQ(items(form.rType), (Lines{"Kill", "Start", "Log", "Hide", "Show"}));
  EXPECT_EQ(form.rType->ItemIndex(), 1);
  EXPECT_EQ(items(form.rStart), (Lines{"Normal", "Back", "Hidden", "Max-d", "Min-d"}));
  EXPECT_EQ(form.rStart->ItemIndex(), 0);
  EXPECT_TRUE(form.rStart->Enabled());

  auto texts = [](ui::ListBox* list) {
    Lines all;
    for (int i = 0; i < list->Count(); ++i) all.push_back(list->Item(i));
    return all;
  };
  EXPECT_EQ(texts(form.lMonths), (Lines{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(texts(form.lDays), (Lines{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
  auto style = [](ui::Control* control) { return GetWindowLongA(control->Handle(), GWL_STYLE); };
  EXPECT_FALSE(style(form.lCronLines) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
  EXPECT_TRUE(style(form.lMonths) & LBS_MULTIPLESEL);
  EXPECT_TRUE(style(form.lMonths) & LBS_MULTICOLUMN);
  EXPECT_TRUE(style(form.lDays) & LBS_MULTIPLESEL);
  for (ui::ListBox* list : {form.lCronLines, form.lMonths, form.lDays}) EXPECT_EQ(list->ItemHeight(), 13);
}

TEST_F(CronFormTest, TabGoesThroughTheControlsInTheDesignedOrder) {
  TCron& form = Open("");
  // The first control is repeated at the end so that the wrap from the last tab stop is checked
  // too. The loop starts at 1 because entry 0 is where the walk begins.
  const ui::Control* expected[] = {form.lCronLines, form.eProgram, form.rType,   form.eDays,     form.eHours,
                                   form.eMinutes,   form.lMonths,  form.lDays,   form.rStart,    form.BitBtn1,
                                   form.BitBtn2,    form.BitBtn3,  form.BitBtn4, form.lCronLines};
  HWND at = form.lCronLines->Handle();
  for (size_t i = 1; i < std::size(expected); ++i) {
    at = GetNextDlgTabItem(form.Handle(), at, FALSE);
    EXPECT_EQ(ui::Control::FromHandle(at), expected[i]) << "tab stop " << i;
  }
}

TEST_F(CronFormTest, OnlyPlainAndOneShotLinesAreListedAndSaveKeepsTheRest) {
  const std::string rest = std::string("&LOG * * * * * C:\\hidden.log\r\n\r\n") + kOneShot + "\r\n";
  TCron& form = Open("KILL 1 2 3 4 5 A.EXE\r\n" + rest);
  EXPECT_EQ(Listed(), (Lines{"KILL 1 2 3 4 5 A.EXE", kOneShot}));

  ClickItem(form.lCronLines, 0);
  EXPECT_EQ(form.rType->ItemIndex(), 0);
  EXPECT_FALSE(form.rStart->Enabled());
  EXPECT_EQ(form.eDays->Text() + form.eHours->Text() + form.eMinutes->Text(), "123");
  EXPECT_EQ(SelectedItems(form.lMonths), std::vector<int>{3});
  EXPECT_EQ(SelectedItems(form.lDays), std::vector<int>{4});
  EXPECT_EQ(form.eProgram->Text(), "A.EXE");

  Type(form.eProgram, "B.EXE");
  Press(form.BitBtn2);
  EXPECT_EQ(Schedule(), "KILL 1 2 3 4 5 B.EXE\r\n" + rest);
  EXPECT_EQ(form.lCronLines->ItemIndex(), 0);
}

TEST_F(CronFormTest, AOneShotLineLoadsNothingAndDeleteRemovesIt) {
  TCron& form = Open(std::string("LOG * 10 0 * * C:\\a.log\r\n") + kOneShot + "\r\n");
  ClickItem(form.lCronLines, 0);
  ClickItem(form.lCronLines, 1);
  EXPECT_EQ(form.lCronLines->ItemIndex(), 1);
  // Item 2 is Log, from the first click. The selection has moved to the one-shot line, but the
  // controls have not followed it.
  EXPECT_EQ(form.rType->ItemIndex(), 2) << "the controls keep the line loaded before";
  EXPECT_EQ(form.eProgram->Text(), "C:\\a.log");

  Press(form.BitBtn1);
  EXPECT_EQ(Listed(), Lines{"LOG * 10 0 * * C:\\a.log"});
  // Delete writes the file at once; no Save is needed.
  EXPECT_EQ(Schedule(), "LOG * 10 0 * * C:\\a.log\r\n");
  EXPECT_EQ(form.lCronLines->ItemIndex(), -1);
  EXPECT_EQ(form.rType->ItemIndex(), 1) << "Delete starts a new line";
  EXPECT_EQ(form.eProgram->Text(), "");
  EXPECT_EQ(form.eHours->Text(), "");
}

TEST_F(CronFormTest, TheControlsComposeALineThatGoesToTheEndAndIsSelected) {
  TCron& form = Open("LOG * 10 0 * * C:\\a.log\r\n");
  // Another function and back: the show mode is there for Start only.
  Press(form.rType->ItemHandle(0));
  EXPECT_FALSE(form.rStart->Enabled());
  EXPECT_FALSE(IsWindowEnabled(form.rStart->ItemHandle(1)));
  Press(form.rType->ItemHandle(1));
  EXPECT_TRUE(form.rStart->Enabled());

  Press(form.rStart->ItemHandle(1));  // Back
  Type(form.eHours, "8");
  Type(form.eMinutes, "30");
  for (int day = 1; day <= 5; ++day) ClickItem(form.lDays, day);  // Monday to Friday
  Type(form.eProgram, "C:\\WINDOWS\\NOTEPAD.EXE");
  Press(form.BitBtn2);

  // No line was selected, so the new one is added at the end. List items 1 to 5 become weekdays 2
  // to 6, since Sunday is 1 in the file, and the untouched day box and month list become stars.
  EXPECT_EQ(Schedule(), "LOG * 10 0 * * C:\\a.log\r\nRUN 1 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE\r\n");
  EXPECT_EQ(form.lCronLines->ItemIndex(), 1);

  // New empties the line but keeps the show mode, and selects no line.
  Press(form.BitBtn3);
  EXPECT_EQ(form.lCronLines->ItemIndex(), -1);
  EXPECT_EQ(form.rStart->ItemIndex(), 1);
  EXPECT_EQ(form.eHours->Text() + form.eMinutes->Text() + form.eProgram->Text(), "");
  EXPECT_TRUE(SelectedItems(form.lDays).empty());
}

TEST_F(CronFormTest, MonthsGivenAsARangeLoadAsThreeSelectionsAndSaveAsAList) {
  TCron& form = Open("LOG * * 0 3-5 * C:\\a.log\r\n");
  ClickItem(form.lCronLines, 0);
  EXPECT_EQ(SelectedItems(form.lMonths), (std::vector<int>{2, 3, 4}));
  Press(form.BitBtn2);
  // The line is composed anew from the selected items, so the range does not survive: 3-5 selects
  // items 2, 3 and 4, which are written as 3,4,5.
  EXPECT_EQ(Schedule(), "LOG * * 0 3,4,5 * C:\\a.log\r\n");

  // Every month picked by hand is every month.
  for (int month = 0; month < 12; ++month)
    if (!form.lMonths->Selected(month)) ClickItem(form.lMonths, month);
  // Months 3 to 5 are still selected, and the loop skips them because a click would clear them.
  // With all twelve selected a star is written instead of the list.
  Press(form.BitBtn2);
  EXPECT_EQ(Schedule(), "LOG * * 0 * * C:\\a.log\r\n");
}

TEST_F(CronFormTest, LeavingAFieldBoxKeepsOnlyDigitsStarsCommasAndDashes) {
  TCron& form = Open("");
  const struct {
    ui::Edit* box;
    const char* typed;
    const char* left;
  } cases[] = {{form.eDays, "1, 2 ,x3", "1,2,3"}, {form.eHours, "**", "*"}, {form.eMinutes, "abc", ""}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.typed);
    Type(each.box, each.typed);
    EXPECT_EQ(each.box->Text(), each.typed) << "nothing changes while the box has the focus";
    form.eProgram->SetFocus();
    EXPECT_EQ(each.box->Text(), each.left);
  }
  Type(form.eProgram, "X.EXE");
  Press(form.BitBtn2);
  EXPECT_EQ(Schedule(), "RUN 0 1,2,3 * * * * X.EXE\r\n");
}

TEST_F(CronFormTest, ANumberTypedIntoABoxThatHoldsAStarTakesItsPlace) {
  TCron& form = Open("LOG * * * * * C:\\a.log\r\n");
  ClickItem(form.lCronLines, 0);
  const struct {
    ui::Edit* box;
    int caret;  // where the keys go: before or after the star
    const char* keys;
    const char* left;
  } cases[] = {{form.eHours, -1, "21", "21"}, {form.eMinutes, 0, "30", "30"}, {form.eDays, -1, "1,15", "1,15"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.keys);
    ASSERT_EQ(each.box->Text(), "*");
    each.box->SetFocus();
    SendMessageA(each.box->Handle(), EM_SETSEL, each.caret, each.caret);
    for (const char* key = each.keys; *key; ++key) SendMessageA(each.box->Handle(), WM_CHAR, *key, 1);
    form.eProgram->SetFocus();
    EXPECT_EQ(each.box->Text(), each.left);
  }
  Press(form.BitBtn2);
  EXPECT_EQ(Schedule(), "LOG 1,15 21 30 * * C:\\a.log\r\n");
}

TEST_F(CronFormTest, SaveWantsAProgramButBlanksAreOne) {
  const std::string planted = "LOG * 10 0 * * C:\\a.log\r\n";
  TCron& form = Open(planted);
  Type(form.eHours, "10");
  {
    // The answerer has to exist before the button is pressed, because Press does not return while
    // the message box is open.
    DialogAnswerer answerer;
    Press(form.BitBtn2);
    EXPECT_EQ(answerer.Texts(), Lines{"MUST have the program Name"});
  }
  EXPECT_EQ(Schedule(), planted) << "nothing is written";
  EXPECT_FALSE(cron->CronTimer().Enabled()) << "nor the scheduler re-armed";
  EXPECT_EQ(form.lCronLines->Count(), 1);

  Type(form.eProgram, "   ");
  Press(form.BitBtn2);
  // Three blanks pass the check for a program but are trimmed from the line, which ends after its
  // weekday field. The hour typed before the refusal is still in its box and is used now.
  EXPECT_EQ(Schedule(), planted + "RUN 0 * 10 * * *\r\n");
}

TEST_F(CronFormTest, SaveAndDeleteRearmTheScheduler) {
  TCron& form = Open("");
  Press(form.rType->ItemHandle(2));  // Log
  Type(form.eHours, "10");
  Type(form.eMinutes, "0");
  Type(form.eProgram, "C:\\a.log");
  Press(form.BitBtn2);
  EXPECT_TRUE(cron->CronTimer().Enabled());
  // Aimed a fiftieth of a second past the start of the minute, as the guide says.
  EXPECT_EQ(cron->CronTimer().Interval(), 60000u + 20);
  EXPECT_EQ(cron->DueList(), Lines{"LOG * 10 0 * * C:\\a.log"});

  Write("LOG * 9 30 * * C:\\b.log\r\nLOG * 10 0 * * C:\\a.log\r\n");  // changed behind the dialog's back
  Press(form.BitBtn1);
  EXPECT_EQ(Schedule(), "LOG * 9 30 * * C:\\b.log\r\n");
  EXPECT_TRUE(cron->CronTimer().Enabled());
  EXPECT_EQ(cron->DueList(), Lines{"LOG * 9 30 * * C:\\b.log"});
}

TEST_F(CronFormTest, AOneShotLineCarriedOutWhileOpenStaysGoneAfterSave) {
  TCron& form = Open(std::string(kOneShot) + "\r\nLOG * 10 0 * * C:\\a.log\r\n");
  ClickItem(form.lCronLines, 1);

  cron->RemoveScheduleLine(kOneShot);  // as the scheduler does once it has carried the line out
  EXPECT_EQ(Listed(), Lines{"LOG * 10 0 * * C:\\a.log"});
  EXPECT_EQ(form.lCronLines->ItemIndex(), 0) << "the selection stays on its line";

  Type(form.eProgram, "C:\\b.log");
  Press(form.BitBtn2);
  EXPECT_EQ(Schedule(), "LOG * 10 0 * * C:\\b.log\r\n");

  dialog.reset();
  EXPECT_FALSE(cron->OnLineRemoved) << "unhooked with the dialog";
}

TEST_F(CronFormTest, AScheduleThatCannotBeWrittenSaysSoAndKeepsWhatWasTyped) {
  TCron& form = Open("LOG * 10 0 * * C:\\a.log\r\n");
  // A folder in the way of the temporary file: the schedule cannot be replaced.
  ASSERT_TRUE(CreateDirectoryA(cron->ScheduleTemporaryFileName().c_str(), nullptr));
  const Lines message{"Unable to write the schedule file " + ScheduleFileName()};
  Type(form.eProgram, "B.EXE");
  {
    DialogAnswerer answerer;
    Press(form.BitBtn2);
    EXPECT_EQ(answerer.Texts(), message);
  }
  EXPECT_EQ(Listed(), Lines{"LOG * 10 0 * * C:\\a.log"}) << "the list shows the file";
  EXPECT_EQ(form.lCronLines->ItemIndex(), -1);
  EXPECT_EQ(form.eProgram->Text(), "B.EXE");
  EXPECT_TRUE(cron->CronTimer().Enabled()) << "re-armed all the same";

  ClickItem(form.lCronLines, 0);
  {
    DialogAnswerer answerer;
    Press(form.BitBtn1);
    EXPECT_EQ(answerer.Texts(), message);
  }
  EXPECT_EQ(Listed(), Lines{"LOG * 10 0 * * C:\\a.log"});
  EXPECT_EQ(form.lCronLines->ItemIndex(), 0) << "still selected, for Delete again";
  EXPECT_EQ(Schedule(), "LOG * 10 0 * * C:\\a.log\r\n") << "the file stays as it was";
}

// The dialog is open with a line loaded; the file is changed outside it;
// then Save, Delete or New and Save is pressed.
TEST_F(CronFormTest, EachButtonActsOnTheFileAsItStandsWhenPressed) {
  const std::string kill = "KILL * * * * * A.EXE", log = "LOG * 10 0 * * C:\\a.log";
  const std::string hidden = "&HIDE * * * * * H.EXE", x = "RUN 0 * 8 0 * * X.EXE", b = "KILL * * * * * B.EXE";
  const std::string opened = kill + "\r\n" + log + "\r\n";
  const std::string saved = "LOG * 11 0 * * C:\\a.log", added = "RUN 0 * * * * * N.EXE";
  // Rewritten: a hidden line first, the loaded line kept, the last one without an end.
  const std::string rewritten = hidden + "\r\n" + log + "\r\n" + x;
  const std::string other = "LOG * 12 0 * * C:\\a.log", changed = kill + "\r\n" + other + "\r\n";
  const std::string appended = opened + b + "\r\n";
  const char* const gone =
      "The selected line was changed or removed outside the editor, so nothing was written. "
      "The list now shows the schedule as it is.";
  enum Button { kSave, kDelete, kNew };
  const char* const buttonNames[] = {"Save", "Delete", "New"};
  const struct {
    const char* outside;
    std::string bytes;
    Button button;
    std::string file;
    Lines listed;
    int selected;
    const char* message;
  } cases[] = {
      {"rewritten", rewritten, kSave, hidden + "\r\n" + saved + "\r\n" + x, {saved, x}, 0, nullptr},
      {"rewritten", rewritten, kDelete, hidden + "\r\n" + x, {x}, -1, nullptr},
      {"rewritten", rewritten, kNew, rewritten + "\r\n" + added + "\r\n", {log, x, added}, 2, nullptr},
      {"rewritten, the line changed", changed, kSave, changed, {kill, other}, -1, gone},
      {"rewritten, the line changed", changed, kDelete, changed, {kill, other}, -1, gone},
      {"rewritten, the line changed", changed, kNew, changed + added + "\r\n", {kill, other, added}, 2, nullptr},
      {"appended to", appended, kSave, kill + "\r\n" + saved + "\r\n" + b + "\r\n", {kill, saved, b}, 1, nullptr},
      {"appended to", appended, kDelete, kill + "\r\n" + b + "\r\n", {kill, b}, -1, nullptr},
      {"appended to", appended, kNew, appended + added + "\r\n", {kill, log, b, added}, 3, nullptr},
      {"emptied", "", kSave, "", {}, -1, gone},
      {"emptied", "", kDelete, "", {}, -1, gone},
      {"emptied", "", kNew, added + "\r\n", {added}, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.outside) + ", then " + buttonNames[c.button]);
    TCron& form = Open(opened);
    ClickItem(form.lCronLines, 1);
    ASSERT_EQ(form.eHours->Text(), "10");
    Write(c.bytes);
    DialogAnswerer answerer;
    if (c.button == kSave) {
      Type(form.eHours, "11");
      Press(form.BitBtn2);
    } else if (c.button == kDelete) {
      Press(form.BitBtn1);
    } else {
      Press(form.BitBtn3);
      Type(form.eProgram, "N.EXE");
      Press(form.BitBtn2);
    }
    EXPECT_EQ(answerer.Texts(), c.message ? Lines{c.message} : Lines{});
    EXPECT_EQ(Schedule(), c.file);
    // The list is the file's, with the changed line selected.
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(form.lCronLines->ItemIndex(), c.selected);
    if (c.button == kSave) {
      EXPECT_EQ(form.eHours->Text(), "11") << "what was typed stays";
    }
    dialog.reset();
  }
}

TEST_F(CronFormTest, HostileSchedulesOpenLoadAndSaveWithoutHarm) {
  // With the controls Vantor.exe gets, whose texts pass through the emulator's conversions.
  const ProgramControls controls;
  std::mt19937 random(13);
  std::string randomBytes(64 * 1024, '\0');
  for (char& byte : randomBytes) byte = static_cast<char>(random());
  std::string manyLines;
  for (int i = 0; i < 100000; ++i)
    manyLines += "KILL * * " + std::to_string(i % 60) + " * * P" + std::to_string(i) + ".EXE\r\n";
  const std::string longLine = "LOG * * * * * C:\\" + std::string(1024 * 1024, 'x') + "\r\n";
  const struct {
    const char* name;
    std::string bytes;
    int listed;  // -1: whatever the random bytes give
  } cases[] = {
      {"random bytes", randomBytes, -1},
      {"NUL bytes", std::string(4096, '\0') + "\r\nKILL * * * * * A.EXE\r\n" + std::string(10, '\0'), 3},
      {"a 1 MB line", longLine, 1},
      {"100,000 lines", manyLines, 100000},
      {"CR-only line ends", "KILL 1 2 3 4 5 A.EXE\rLOG * * 0 * * C:\\b.log\rRUN 9 * * * 99 999 x\r", 3},
      {"bare LF and Ctrl-Z mid-file",
       "KILL * * * * * A.EXE\nLOG * * * * * B\r\nRUN 0 * * * * * C\x1aKILL * * * * * D.EXE\r\n", 3},
      {"values over 59 and 40 digits", "KILL 99 9999999999999999999999999999999999999999 60-70 13 0 A.EXE\r\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCron& form = Open(c.bytes);
    const int listed = form.lCronLines->Count();
    if (c.listed >= 0) {
      EXPECT_EQ(listed, c.listed);
    }
    if (listed > 0) ClickItem(form.lCronLines, 0);
    Press(form.BitBtn3);  // New: the line is added, not put in place of the clicked one
    Type(form.eProgram, "NEW.EXE");
    Press(form.BitBtn2);
    const Lines shown = Listed();
    ASSERT_EQ(shown.size(), static_cast<size_t>(listed) + 1);
    EXPECT_EQ(shown.back(), "RUN 0 * * * * * NEW.EXE");
    // Every byte as it was, the new line after the last one (ended first
    // when it had no end) and before a Ctrl-Z.
    const size_t textEnd = std::min(c.bytes.find('\x1a'), c.bytes.size());
    const bool ended = textEnd == 0 || c.bytes[textEnd - 1] == '\r' || c.bytes[textEnd - 1] == '\n';
    std::string expected = c.bytes;
    expected.insert(textEnd, (ended ? "" : "\r\n") + std::string("RUN 0 * * * * * NEW.EXE\r\n"));
    EXPECT_TRUE(Schedule() == expected) << "every line as it was";
    dialog.reset();
  }
}

TEST_F(CronFormTest, BrowsePutsThePickedFileIntoTheProgramBox) {
  TCron& form = Open("");
  std::string picked(MAX_PATH, '\0');
  // The test's own executable serves as a file that surely exists. The call returns the length
  // without the terminating NUL, and the buffer is cut to that.
  picked.resize(GetModuleFileNameA(nullptr, &picked[0], MAX_PATH));
  Type(form.eProgram, picked);
  {
    DialogReply cancel;
    cancel.button = IDCANCEL;
    DialogAnswerer answerer(cancel);
    Press(form.BitBtn4);
    // One dialog seen proves that the box is unchanged because of the Cancel and not because
    // nothing opened.
    EXPECT_EQ(answerer.Seen().size(), 1u);
  }
  EXPECT_EQ(form.eProgram->Text(), picked);
  EXPECT_EQ(form.OpenDialog1->FileName(), picked) << "the dialog started on the program";

  Type(form.eProgram, "");
  {
    DialogAnswerer answerer;
    Press(form.BitBtn4);
    EXPECT_EQ(answerer.Seen().size(), 1u);
  }
  // The box was empty, so the name can come only from the file dialog, which still held it from
  // the cancelled round.
  EXPECT_EQ(form.eProgram->Text(), picked) << "picked with the name it was left on";
}

// bCronClick: the dialog runs modally over the main window, Esc deletes the
// selected line, and the dialog is gone once its loop returns.
class CronDialogTest : public CronFormTest {
 protected:
  using Step = std::function<void(TCron&)>;

  // The main window's own Cron, on a clock of the test's.
  void SetUp() override {
    CronFormTest::SetUp();
    cron = &main.Scheduler();
    clock = mainClock;
    clock->Set(9, 0);
  }

  // Clicks bCron as the user does and runs one step on each tick of a timer
  // while the dialog is open; after the last step the close box is pressed.
  void RunDialog(std::vector<Step> steps) {
    // All of this is set before the click, because the click does not return until the dialog has
    // closed and Tick uses it meanwhile.
    script = std::move(steps);
    next = 0;
    ticks = 0;
    shown = nullptr;
    running = this;
    // A timer without a window is served by whichever message loop is running on the thread, here
    // the dialog's modal one. The identifier passed in is ignored in that case, so the returned
    // one is needed to stop it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &CronDialogTest::Tick);
    SendMessageA(main.Panel2->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(main.bCron->Handle()));
    KillTimer(nullptr, timer);
    running = nullptr;
    // A lower count means that the dialog never came or was closed before its steps were through.
    EXPECT_EQ(next, script.size()) << "every step ran";
  }

  static BOOL CALLBACK FindDialog(HWND window, LPARAM result) {
    char title[16] = {};
    GetWindowTextA(window, title, sizeof(title));
    // Returning TRUE goes on to the next window and FALSE stops at the match. The buffer cuts a
    // title at 15 characters, which cannot make a longer one equal to this one.
    if (!IsWindowVisible(window) || std::string(title) != "Quarlo") return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
  }
  static HWND OpenDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &CronDialogTest::FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    CronDialogTest* test = running;
    if (!test) return;
    HWND window = OpenDialog();
    auto* form = dynamic_cast<TCron*>(ui::Control::FromHandle(window));
    // A dialog that never came or a step that failed to finish cannot hang the run.
    if (++test->ticks > 250) {
      // At 20 ms a tick, 250 ticks are about five seconds.
      if (window) PostMessageA(window, WM_CLOSE, 0, 0);
      return;
    }
    if (!form) return;
    test->shown = window;
    if (test->next < test->script.size()) {
      // The index moves on before the step runs, so a tick that arrives while the step is handling
      // messages does not start it again.
      test->script[test->next++](*form);
      return;
    }
    // The close is posted, so this callback has returned before the dialog's own loop handles it.
    PostMessageA(window, WM_CLOSE, 0, 0);
  }

  static CronDialogTest* running;
  FakeClock* mainClock = new FakeClock;  // the main window's Cron owns it
  TForm1 main{nullptr, Win32CronPlatform(std::unique_ptr<Clock>(mainClock)), folder + "\\WATCH.sch"};
  std::vector<Step> script;
  size_t next = 0;
  int ticks = 0;
  HWND shown = nullptr;
};

CronDialogTest* CronDialogTest::running = nullptr;

TEST_F(CronDialogTest, BCronShowsTheDialogModallyAndDeletesItWhenItCloses) {
  main.Show();
  Write("LOG * 10 0 * * C:\\a.log\r\nLOG * 11 0 * * C:\\b.log\r\n");
  RunDialog({
      [this](TCron& form) {
        EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), main.Handle());
        EXPECT_FALSE(IsWindowEnabled(main.Handle())) << "the main window waits";
        EXPECT_TRUE(form.Modal());
        EXPECT_TRUE(cron->OnLineRemoved);
        EXPECT_EQ(form.lCronLines->Count(), 2);
        ClickItem(form.lCronLines, 0);
        // Esc as the user presses it, with the focus in the list.
        PostMessageA(form.lCronLines->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
        // The keys are posted so that they pass through the modal loop, which turns Esc into a
        // press of the cancel button; sent messages would bypass it. The deletion happens after
        // this step returns, and so is checked in the next one. Timer messages come after posted
        // ones, so the keys are handled first.
        PostMessageA(form.lCronLines->Handle(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
      },
      [this](TCron& form) {
        EXPECT_EQ(form.lCronLines->Count(), 1);
        EXPECT_EQ(form.lCronLines->Item(0), "LOG * 11 0 * * C:\\b.log");
        EXPECT_EQ(Schedule(), "LOG * 11 0 * * C:\\b.log\r\n");
        EXPECT_EQ(cron->DueList(), Lines{"LOG * 11 0 * * C:\\b.log"});
      },
  });
  ASSERT_NE(shown, nullptr);
  // RunDialog clears the handle at its start and Tick records it, so it belongs to the dialog just
  // closed.
  EXPECT_FALSE(IsWindow(shown)) << "destroyed once the loop returned";
  EXPECT_TRUE(IsWindowEnabled(main.Handle()));
  EXPECT_FALSE(cron->OnLineRemoved);

  // A new dialog each time, reading the file anew.
  Write("LOG * 12 0 * * C:\\c.log\r\n");
  RunDialog({[](TCron& form) {
    ASSERT_EQ(form.lCronLines->Count(), 1);
    EXPECT_EQ(form.lCronLines->Item(0), "LOG * 12 0 * * C:\\c.log");
  }});
  EXPECT_FALSE(IsWindow(shown));
}

// Below the list: the next due minute of the line in the controls, in the
// user's formats, following the fields as they are typed, and the selected
// line's last result from the history.
TEST_F(CronFormTest, TheNextDueMinuteFollowsTheFieldsAndTheLastResultComesFromTheHistory) {
  const std::string line = "KILL * 10 5 * * A.EXE";
  std::ofstream(cron->ScheduleHistory().FileName(), std::ios::binary)
      << HistoryRecord({2024, 6, 13, 5}, 10 * 60 + 5, DoneWithProcess(7), line)
      << HistoryRecord({2024, 6, 13, 5}, 10 * 60 + 5, NoProcessOutcome(), "KILL * 10 6 * * A.EXE");
  TCron& form = Open(line + "\r\nKILL * 10 6 * * B.EXE\r\n");
  const Win32DateTimeFormat format;
  auto next = [&format](const LocalDate& date, int hour, int minute) {
    const LocalMoment moment{date, At(hour, minute)};
    return "next: " + format.LongDate(moment) + " " + format.ShortTime(moment);
  };
  const LocalDate friday{2024, 6, 14, 6};  // the fake clock's, at 9:00

  ClickItem(form.lCronLines, 0);
  EXPECT_EQ(form.lNextDue->Caption(), next(friday, 10, 5) + "    last: 2024-06-13 10:05 done pid 7");
  ClickItem(form.lCronLines, 1);  // never carried out
  EXPECT_EQ(form.lNextDue->Caption(), next(friday, 10, 6));

  // Before Save, and before the focus leaves the box.
  Type(form.eMinutes, "60");
  EXPECT_EQ(form.lNextDue->Caption(), "minute 60 is never due (0 to 59)");
  Type(form.eMinutes, "30");
  Type(form.eHours, "8");
  EXPECT_EQ(form.lNextDue->Caption(), next({2024, 6, 15, 7}, 8, 30)) << "8:30 has passed today";
  Press(form.BitBtn3);  // New: no month, no weekday selected, which is every one
  // At 9:00:00.000 the minute 9:00 has not begun to pass, as for the scheduler.
  EXPECT_EQ(form.lNextDue->Caption(), next(friday, 9, 0));
  Type(form.eMinutes, "30");
  Type(form.eHours, "8");
  ClickItem(form.lMonths, 6);  // July
  EXPECT_EQ(form.lNextDue->Caption(), next({2024, 7, 1, 2}, 8, 30));
  ClickItem(form.lDays, 0);  // Sundays only
  EXPECT_EQ(form.lNextDue->Caption(), next({2024, 7, 7, 1}, 8, 30));
  Type(form.eDays, "31");
  ClickItem(form.lMonths, 6);
  ClickItem(form.lMonths, 5);  // June alone
  EXPECT_EQ(form.lNextDue->Caption(), "day 31 is never due in month 6");
}

}  // namespace
