// Names in other scripts, in a program whose manifest makes UTF-8 its code
// page as Vantor.exe's does: the main window made here lists, reports, logs,
// retitles and kills targets of ours named in Cyrillic, Chinese and Greek.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/Dialogs.h"
#include "common/RunningVantor.h"
#include "common/TemporaryFolder.h"
#include "fakes/FakePlatform.h"
#include "scheduler/Cron.h"
#include "scheduler/TestFiles.h"
#include "scripts/NamedTarget.h"
#include "ui/Timer.h"

namespace {

// Every other test here means nothing without it.
TEST(Utf8CodePage, IsThisProgramsCodePageAsItIsVantors) {
  EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
  const std::string text = "Цель";
  EXPECT_EQ(ui::WideText(text), L"Цель") << "the program's own conversion";
}

// The text of a list-view cell as the control holds it, in wide characters.
std::wstring CellText(ui::ListView* list, int index, int subItem) {
  std::wstring text(4096, L'\0');
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = &text[0];
  item.cchTextMax = static_cast<int>(text.size());
  const LRESULT length =
      SendMessageW(list->Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::wstring WindowTextW(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

// What the stand-in for Notepad has pasted, read in wide characters.
std::wstring PastedInto(HWND standIn) {
  HWND edit = FindWindowExW(standIn, nullptr, L"EDIT", nullptr);
  if (!edit) return L"(no edit)";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return L"(no answer)";
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 2000,
                      &copied);
  text.resize(copied);
  return text;
}

class NamesTest : public testing::Test {
 protected:
  void SetUp() override {
    clock->Set(10, 4, 59, 990);
    form.DoCreate();
    form.Scheduler().CronTimer().SetEnabled(false);
  }
  void TearDown() override { form.Scheduler().CronTimer().SetEnabled(false); }

  // Each target of kScriptNames, without a window.
  void StartEachName() {
    for (const ScriptName& name : kScriptNames)
      targets.push_back(std::make_unique<NamedTarget>(wideFolder + L"\\" + name.fileName, "--no-window names"));
  }

  int IndexOf(DWORD pid) {
    for (int i = 0; i < form.ListView1->Count(); ++i)
      if (form.ListView1->Item(i).Data() == pid) return i;
    return -1;
  }
  void Select(DWORD pid) {
    form.RefreshProcessList();
    const int index = IndexOf(pid);
    ASSERT_GE(index, 0) << "process " << pid << " is not listed";
    form.ListView1->Item(index).SetSelected(true);
  }

  // Arms the timer from just before the minute and wakes at it.
  void WakeAt(int hour, int minute) {
    clock->Set(hour, minute - 1, 59, 990);
    form.Scheduler().ScheduleNext();
    ASSERT_TRUE(form.Scheduler().CronTimer().Enabled());
    clock->Set(hour, minute, 0, 30);
    form.CronEvent(nullptr);
  }

  // The folder's name is in another script too, so that the schedule, the
  // log and the targets' paths are.
  TemporaryFolder temporary{"vantor-имена"};
  std::string folder = temporary.Path();
  std::wstring wideFolder = FromUtf8(folder);
  std::string scheduleFileName = folder + "\\Расписание.sch";
  FakeClock* clock = new FakeClock;  // the form's Cron owns it
  TForm1 form{nullptr, Win32CronPlatform(std::unique_ptr<Clock>(clock)), scheduleFileName};
  std::vector<std::unique_ptr<NamedTarget>> targets;
};

TEST_F(NamesTest, EachNameIsListedWholeAndUnderFullNameAndItsModules) {
  StartEachName();
  form.RefreshProcessList();
  for (size_t i = 0; i < targets.size(); ++i) {
    const ScriptName& name = kScriptNames[i];
    SCOPED_TRACE(name.script);
    const int index = IndexOf(targets[i]->Pid());
    ASSERT_GE(index, 0) << "not listed";
    ui::ListItem row = form.ListView1->Item(index);
    EXPECT_EQ(CellText(form.ListView1, index, 0), name.caption) << "the list's own text";
    EXPECT_EQ(row.Caption(), Utf8(name.caption));
    const std::string path = Utf8(targets[i]->Path());
    EXPECT_EQ(row.SubItem(3), path) << "Full Name";
    EXPECT_EQ(CellText(form.ListView1, index, 4), targets[i]->Path());

    row.SetSelected(true);
    EXPECT_EQ(form.Panel3->Caption(), path) << "the divider";
    bool found = false;
    for (int m = 0; m < form.ListView2->Count(); ++m) {
      if (form.ListView2->Item(m).Caption() != Utf8(name.fileName)) continue;
      found = true;
      EXPECT_EQ(form.ListView2->Item(m).SubItem(3), path) << "the module's path";
      EXPECT_EQ(CellText(form.ListView2, m, 4), targets[i]->Path());
    }
    EXPECT_TRUE(found) << "no module row of the executable";
  }
}

// The image path is asked with room for 260 bytes first; one whose cut there
// falls inside a letter, after its first byte or its second, must be asked
// again, not taken as it came.
TEST_F(NamesTest, AFullNameCutInsideALetterIsAskedAgainWhole) {
  for (size_t bytesOfTheLetter : {1, 2}) {
    SCOPED_TRACE(bytesOfTheLetter);
    std::string name = std::to_string(bytesOfTheLetter);
    while ((260 - (folder.size() + 1 + name.size())) % 3 != bytesOfTheLetter) name += 'x';
    const std::string deep = temporary.Subfolder(name + Utf8(LongChineseStem().substr(0, 80)));
    NamedTarget target(FromUtf8(deep) + L"\\Цель.exe", "--no-window deep");
    ASSERT_GT(Utf8(target.Path()).size(), 261u);
    form.RefreshProcessList();
    const int index = IndexOf(target.Pid());
    ASSERT_GE(index, 0);
    EXPECT_EQ(form.ListView1->Item(index).SubItem(3), Utf8(target.Path()));
  }
}

// The 64-bit program reads a 32-bit process's modules through the
// process-status calls, since the emulator's module snapshot of it fails.
TEST_F(NamesTest, TheModulesOfATargetOfTheOtherSizeAreNamedWhole) {
  if (sizeof(void*) == 4) GTEST_SKIP() << "only a 64-bit prefix starts the 64-bit target";
  // 254 bytes in UTF-8, as long as a file name on the emulator's disk may be;
  // the path, over 300.
  const std::wstring fileName = L"Цель32" + LongChineseStem().substr(0, 80) + L".exe";
  NamedTarget target(wideFolder + L"\\" + fileName, "--no-window other size", "", "VantorTarget32.exe");
  Select(target.Pid());
  bool found = false;
  for (int m = 0; m < form.ListView2->Count(); ++m) {
    if (form.ListView2->Item(m).Caption() != Utf8(fileName)) continue;
    found = true;
    EXPECT_EQ(form.ListView2->Item(m).SubItem(3), Utf8(target.Path()));
  }
  EXPECT_TRUE(found) << "no module row of the executable";
}

// The report goes through the clipboard into a stand-in for Notepad, which
// pastes it as Notepad does (Wine's Notepad ignores the paste command), in
// windows of wide characters as Notepad's are.
TEST_F(NamesTest, TheReportNamesEachWhole) {
  StartEachName();
  NamedTarget standIn(wideFolder + L"\\блокнот.exe", "--unicode --notepad", "stand-in");
  ASSERT_NE(standIn.Window(), nullptr);
  DialogAnswerer answerer;
  for (size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(kScriptNames[i].script);
    Select(targets[i]->Pid());
    form.Report().ReportWnd = standIn.Window();
    form.Report().ReportPid = standIn.Pid();
    SetWindowTextW(FindWindowExW(standIn.Window(), nullptr, L"EDIT", nullptr), L"");
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    form.bPad->Click();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);

    const std::wstring title = L"Information on " + targets[i]->Path() + L":";
    EXPECT_EQ(WindowTextW(standIn.Window()), title);
    const std::wstring pasted = PastedInto(standIn.Window());
    EXPECT_EQ(pasted.substr(0, title.size() + 2), title + L"\r\n");
    // The executable's own module line names it and its path.
    EXPECT_NE(pasted.find(kScriptNames[i].fileName), std::wstring::npos) << Utf8(pasted);
    EXPECT_NE(pasted.find(targets[i]->Path(), title.size()), std::wstring::npos) << Utf8(pasted);
  }
  EXPECT_TRUE(answerer.Seen().empty());
}

// A UTF-8 schedule, as an editor writes it: a LOG at 10:05 lists every
// process, and at 10:06 one KILL line for each target ends it.
TEST_F(NamesTest, ScheduledLinesLogAndKillEachByName) {
  StartEachName();
  const std::string log = folder + "\\журнал.log";
  std::string schedule = "LOG * 10 5 * * " + log + "\r\n";
  for (const ScriptName& name : kScriptNames) schedule += "KILL * 10 6 * * " + Utf8(name.fileName) + "\r\n";
  Write(scheduleFileName, schedule);
  DialogAnswerer answerer;

  WakeAt(10, 5);
  const std::string logged = Content(log);
  for (const ScriptName& name : kScriptNames)
    EXPECT_NE(logged.find("\r\n" + Utf8(name.caption) + "\r\n"), std::string::npos) << name.script << "\n" << logged;
  for (const auto& target : targets) EXPECT_FALSE(target->WaitForExit(0));

  WakeAt(10, 6);
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_TRUE(targets[i]->WaitForExit(5000)) << kScriptNames[i].script;
    EXPECT_EQ(targets[i]->ExitCode(), 1u) << kScriptNames[i].script << ": ended as by Kill";
  }
  EXPECT_EQ(Content(scheduleFileName), schedule) << "the schedule is left as it was";
  EXPECT_TRUE(answerer.Seen().empty());
}

// Only a to z change case in the program's own texts; the platform's
// comparison ignoring case, which finds a KILL line's process, folds whole
// letters of other scripts as well, under the emulator as on Windows.
TEST_F(NamesTest, AKillLineInCapitalsFindsANameInSmallLetters) {
  NamedTarget small(wideFolder + L"\\цель.exe", "--no-window small letters");
  Write(scheduleFileName, "KILL * 10 5 * * ЦЕЛЬ.EXE\r\n");
  DialogAnswerer answerer;
  WakeAt(10, 5);
  EXPECT_TRUE(small.WaitForExit(5000));
  EXPECT_TRUE(answerer.Seen().empty());

  // The due list keeps one of two lines that differ only so.
  Write(scheduleFileName, "LOG * 10 7 * * Журнал.log\r\nLOG * 10 7 * * ЖУРНАЛ.LOG\r\n");
  form.Scheduler().ScheduleNext();
  EXPECT_EQ(form.Scheduler().DueList().size(), 1u);
}

// Minutes to live: a one-shot line naming the process in UTF-8, carried out
// at its minute.
TEST_F(NamesTest, TheTimedKillNamesEachAndEndsIt) {
  StartEachName();
  clock->Set(14, 5, 50);
  DialogAnswerer answerer;
  std::string expected;
  for (size_t i = 0; i < targets.size(); ++i) {
    Select(targets[i]->Pid());
    form.sSleep->SetText("1");
    SendMessageA(form.Panel2->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(form.bSleep->Handle()));
    expected += "#KILL 14 14 6 6 * " + Utf8(kScriptNames[i].caption) + "\r\n";
  }
  EXPECT_EQ(Content(scheduleFileName), expected);

  WakeAt(14, 6);
  for (size_t i = 0; i < targets.size(); ++i) EXPECT_TRUE(targets[i]->WaitForExit(5000)) << kScriptNames[i].script;
  EXPECT_EQ(Content(scheduleFileName), "") << "each one-shot line goes once carried out";
  EXPECT_TRUE(answerer.Seen().empty());
}

// The title offered is the first 254 characters of the window's, letters of
// two bytes each counted as one; the answer is written back whole.
TEST_F(NamesTest, RetitleOffersACyrillicTitleAndWritesOneWhole) {
  NamedTarget target(wideFolder + L"\\Окно.exe", "--unicode", "retitled target");
  ASSERT_NE(target.Window(), nullptr);
  Select(target.Pid());
  std::wstring before;
  for (int i = 0; i < 30; ++i) before += L"Заголовок ";  // 300 letters
  ASSERT_TRUE(SetWindowTextW(target.Window(), before.c_str()));
  const std::wstring title = L"Новый заголовок окна";
  DialogAnswerer answerer({IDOK, "Set to:", Utf8(title)});
  form.bCaption->Click();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].text, Utf8(before.substr(0, 254))) << "the title offered";
  EXPECT_EQ(WindowTextW(target.Window()), title);
}

}  // namespace

// The lock of a schedule is named after its path upper-cased as the file
// system compares it, letter by letter. Upper-cased in UTF-8 bytes, a letter
// whose capital is shorter (ⱥ, three bytes, to Ⱥ, two) left a byte of the
// small letters behind, so that two spellings of one file got two locks and
// two copies carried it out; one whose capital is longer (ɐ, two bytes, to
// Ɐ, three) pushed the last byte out, so that two files got one lock. With a
// to z alone, é and É named two locks for one folder.
TEST(ScheduleLockTest, OneLockForEverySpellingOfAPathAndOneForEachFile) {
  const TemporaryFolder temporary("vantor-lock");
  const std::string shorter = temporary.Subfolder("ⱥé");
  const std::string longer = temporary.Subfolder("ɐ");
  RunningVantor first(RunningVantor::CopyInto(shorter));
  RunningVantor second(RunningVantor::CopyInto(longer));
  ASSERT_TRUE(first.MainWindowBecomes([](HWND) { return true; }));
  ASSERT_TRUE(second.MainWindowBecomes([](HWND) { return true; }));
  const struct {
    std::string path;
    bool carriesOut;
  } cases[] = {
      {shorter + "\\Vantor.sch", false},
      {shorter + "\\Vantor.scH", false},
      {shorter + "\\VANTOR.SCH", false},
      {temporary.Path() + "\\ⱥÉ\\Vantor.sch", false},
      {temporary.Path() + "\\ȺÉ\\VANTOR.SCH", false},
      {longer + "\\vantor.SCH", false},
      {longer + "\\Vantor.scx", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Cron cron(nullptr, Win32CronPlatform(), c.path);
    EXPECT_EQ(cron.CarriesOutSchedule(), c.carriesOut) << "a copy started beside Vantor.sch holds its lock";
  }
}

namespace {

// The program's own path, read in a buffer of 260 bytes and cut inside a
// letter, comes back a few bytes short of the buffer; taken for whole, it
// would name another schedule file, and so another lock. Vantor.exe in a
// folder whose path crosses the 260th byte inside a Chinese letter holds the
// lock of the schedule beside it.
TEST(OwnPathTest, VantorBesideAScheduleFoundThroughALongUtf8Path) {
  const TemporaryFolder temporary("vantor-path");
  std::string folder = temporary.Path() + "\\";
  // Blanks until the 260th byte falls in the middle of the letters below.
  while ((260 - folder.size()) % 3 != 1) folder += 'x';
  folder = temporary.Subfolder(folder.substr(temporary.Path().size() + 1) + Utf8(LongChineseStem().substr(0, 80)));
  const std::string program = folder + "\\Vantor.exe";
  ASSERT_GT(program.size(), 260u);
  RunningVantor vantor(RunningVantor::CopyInto(folder));
  ASSERT_TRUE(vantor.MainWindowBecomes([](HWND) { return true; }));
  Cron beside(nullptr, Win32CronPlatform(), folder + "\\Vantor.sch");
  EXPECT_FALSE(beside.CarriesOutSchedule()) << "Vantor.exe took the lock of another file";
}

}  // namespace

namespace {

// Vantor.exe itself, copied under a Cyrillic name beside its schedule
// (Вантор.sch), carries out a KILL line for each target at the coming
// minute, and its history names each line whole. The one test here that
// waits for the clock.
TEST(RealMinute, VantorKillsEachNameAtItsMinute) {
  const TemporaryFolder folder("vantor-минута");
  std::vector<std::unique_ptr<NamedTarget>> targets;
  for (const ScriptName& name : kScriptNames)
    targets.push_back(std::make_unique<NamedTarget>(FromUtf8(folder.Path()) + L"\\" + name.fileName, "--no-window"));
  const std::string program = RunningVantor::CopyInto(folder.Path(), "Вантор.exe");

  // The next minute, with a few seconds to spare for the start.
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (now.wSecond >= 55) {
    Sleep((61 - now.wSecond) * 1000);
    GetLocalTime(&now);
  }
  FILETIME local;
  SystemTimeToFileTime(&now, &local);
  ULARGE_INTEGER ticks{{local.dwLowDateTime, local.dwHighDateTime}};
  const ULONGLONG kTicksPerMinute = 60ULL * 10000000ULL;
  ticks.QuadPart += kTicksPerMinute - ticks.QuadPart % kTicksPerMinute;
  local = {ticks.LowPart, ticks.HighPart};
  SYSTEMTIME minute;
  FileTimeToSystemTime(&local, &minute);
  const std::string fields = std::to_string(minute.wDay) + " " + std::to_string(minute.wHour) + " " +
                             std::to_string(minute.wMinute) + " " + std::to_string(minute.wMonth) + " *";
  std::vector<std::string> lines;
  std::string schedule;
  for (const ScriptName& name : kScriptNames) {
    lines.push_back("KILL " + fields + " " + Utf8(name.fileName));
    schedule += lines.back() + "\r\n";
  }
  Write(folder / "Вантор.sch", schedule);

  RunningVantor vantor(program);
  // Carried out within a few seconds of the minute's start; 90 s at most.
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_TRUE(targets[i]->WaitForExit(90000)) << kScriptNames[i].script;
    EXPECT_EQ(targets[i]->ExitCode(), 1u) << kScriptNames[i].script << ": ended as by Kill";
  }
  EXPECT_TRUE(vantor.Running());
  // Each line is recorded once its process has ended: the last a moment later.
  const auto recorded = [&](const std::string& history) {
    for (const std::string& line : lines)
      if (history.find(line) == std::string::npos) return false;
    return true;
  };
  std::string history = Content(folder / "Вантор.log");
  for (int tries = 0; !recorded(history) && tries < 100; ++tries) {
    Sleep(50);
    history = Content(folder / "Вантор.log");
  }
  for (const std::string& line : lines) EXPECT_NE(history.find(line), std::string::npos) << line << "\n" << history;
}

}  // namespace
namespace {

// A text cut inside a UTF-8 character, as a single-byte record of 260 bytes
// cuts a long name, brought the emulator's list view down; the list now
// shows the letters before the cut and a replacement character.
TEST(CutText, InTheListShowsTheLettersBeforeTheCut) {
  TForm1 form{nullptr};
  form.DoCreate();
  const std::wstring name = kScriptNames[3].caption;  // three bytes a letter
  const std::string cut = Utf8(name).substr(0, 259);
  ui::ListItem row = form.ListView1->Add();
  row.SetCaption(cut);
  row.AddSubItem(cut);
  const std::string shown = Utf8(name.substr(0, 86) + L"\uFFFD");
  EXPECT_EQ(row.Caption(), shown);
  EXPECT_EQ(row.SubItem(0), shown);
}

}  // namespace
