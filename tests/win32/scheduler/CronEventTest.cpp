// The dispatcher against the real main window: due lines carried out on
// processes of our own, whose executable has a name no other test uses, so
// that a KILL cannot reach another test's target.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/Form1.h"
#include "common/Dialogs.h"
#include "common/RunningVantor.h"
#include "common/TargetProcess.h"
#include "common/TemporaryFolder.h"
#include "fakes/FakePlatform.h"
#include "platform/SystemFiles.h"
#include "platform/Win32Platform.h"
#include "scheduler/CopiedProgram.h"
#include "scheduler/Cron.h"
#include "scheduler/CronForm.h"
#include "scheduler/History.h"
#include "scheduler/StopsAnswering.h"
#include "scheduler/TestFiles.h"
#include "ui/Timer.h"

namespace {

using ShellRun = std::tuple<std::string, std::string, int>;  // program, parameters, show command

// The schedule's file access with a fault put in: while `fail` is set, every
// read of a file throws, as when memory runs out.
struct FailingReads : SystemFiles {
  bool fail = false;
  bool Read(const std::string& path, std::string& bytes) const override {
    if (fail) throw std::bad_alloc();
    return SystemFiles::Read(path, bytes);
  }
};

// A Cron's platform with its file access swapped for `files`.
CronPlatform WithFiles(CronPlatform platform, Files* files) {
  platform.files.reset(files);
  return platform;
}

class CronEventTest : public testing::Test {
 protected:
  void SetUp() override {
    cron = &form.Scheduler();
    shellStart = cron->StartProgram;
    cron->StartProgram = [this](const std::string& program, const std::string& parameters, int show) {
      runs.emplace_back(program, parameters, show);
      return DoneWithoutProcess();
    };
    form.DoCreate();
  }
  void TearDown() override {
    DeleteFileA(cron->ScheduleFileName().c_str());
    DeleteFileA(cron->ScheduleHistory().FileName().c_str());
    DeleteFileA(LogPath().c_str());
  }

  std::string LogPath() const { return folder + "\\a log.log"; }
  std::string History() const { return Content(cron->ScheduleHistory().FileName()); }

  // Arms the timer for 10:05 from just before it, and wakes at 10:05.
  void DispatchAtFive(const std::string& schedule) {
    Write(cron->ScheduleFileName(), schedule);
    clock->Set(10, 4, 59, 990);
    cron->ScheduleNext();
    // The fixture's jump from midnight is no record of the test's.
    DeleteFileA(cron->ScheduleHistory().FileName().c_str());
    ASSERT_TRUE(cron->CronTimer().Enabled());
    clock->Set(10, 5, 0, 30);
    form.CronEvent(nullptr);
  }

  bool Listed(DWORD pid) {
    for (int i = 0; i < form.ListView1->Count(); ++i)
      if (form.ListView1->Item(i).Data() == pid) return true;
    return false;
  }

  TemporaryFolder temporary{"vantor-dispatch"};
  std::string folder = temporary.Path();
  FakeClock* clock = new FakeClock;  // the form's Cron owns it
  FailingReads* files = new FailingReads;  // and its file access, whose reads a test may make fail
  Cron* cron = nullptr;
  std::vector<ShellRun> runs;
  decltype(Cron::StartProgram) shellStart;  // the real one
  TForm1 form{nullptr, WithFiles(Win32CronPlatform(std::unique_ptr<Clock>(clock)), files), folder + "\\WATCH.sch"};
};

TEST_F(CronEventTest, ADueKillEndsTheTargetAndItsOneShotLineGoes) {
  CopiedProgram target(TargetProcess::ExecutablePath(), folder + "\\VSchedKill.exe", "--no-window dispatch");
  form.RefreshProcessList();
  ASSERT_TRUE(Listed(target.Pid()));
  DispatchAtFive(
      "#KILL * 10 5 * * C:\\ELSEWHERE\\vschedkill.EXE\r\n"
      "LOG * 10 6 * * " +
      LogPath() + "\r\n");
  ASSERT_TRUE(target.WaitForExit(5000));
  EXPECT_EQ(target.ExitCode(), 1u);  // terminated, as by the Kill button
  EXPECT_EQ(Content(cron->ScheduleFileName()), "LOG * 10 6 * * " + LogPath() + "\r\n");
  // Re-armed for the next due minute.
  EXPECT_TRUE(cron->CronTimer().Enabled());
  EXPECT_EQ(cron->DueList(), std::vector<std::string>{"LOG * 10 6 * * " + LogPath()});
}

// The dispatcher selects the row it found, for the user to see, and the
// command ends that row's process even when the selection has moved to
// another row before the command runs: here at once, to another target's.
TEST_F(CronEventTest, ADueKillEndsTheProcessFoundWhateverIsSelectedThen) {
  TargetProcess bystander("dispatch bystander", "--no-window");
  CopiedProgram found(TargetProcess::ExecutablePath(), folder + "\\VSchedFound.exe", "--no-window dispatch");
  form.RefreshProcessList();
  auto rowOf = [this](DWORD pid) {
    for (int i = 0; i < form.ListView1->Count(); ++i)
      if (form.ListView1->Item(i).Data() == pid) return form.ListView1->Item(i);
    return ui::ListItem();
  };
  ASSERT_TRUE(rowOf(found.Pid()));
  ASSERT_TRUE(rowOf(bystander.Pid()));
  const auto moduleList = form.ListView1->OnChange;
  bool moved = false;
  form.ListView1->OnChange = [&](ui::Object* sender, ui::ListItem item, ui::ItemChange change) {
    moduleList(sender, item, change);
    if (moved || change != ui::ItemChange::State || !item.Selected() || item.Data() != found.Pid()) return;
    moved = true;
    rowOf(bystander.Pid()).SetSelected(true);
    item.SetSelected(false);
  };
  DispatchAtFive("KILL * 10 5 * * vschedfound.exe\r\n");
  form.ListView1->OnChange = moduleList;
  EXPECT_TRUE(moved) << "the row found was selected";
  EXPECT_TRUE(found.WaitForExit(5000)) << "the process found was not ended";
  EXPECT_FALSE(bystander.WaitForExit(500)) << "the selected row's process was ended";
}

TEST_F(CronEventTest, HideAndShowActOnTheFirstWindowOfTheNamedProcess) {
  CopiedProgram target(TargetProcess::ExecutablePath(), folder + "\\VSchedHide.exe", "dispatch window");
  HWND window = nullptr;
  for (int i = 0; i < 100 && !(window = TargetProcess::FindTitledWindow(target.Pid(), "dispatch window")); ++i)
    Sleep(20);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(IsWindowVisible(window));
  // The window calls need not wait on the target, so the result is waited for.
  auto becomes = [window](bool visible) {
    for (int i = 0; i < 100 && (IsWindowVisible(window) != FALSE) != visible; ++i) Sleep(20);
    return (IsWindowVisible(window) != FALSE) == visible;
  };
  DispatchAtFive("HIDE * 10 5 * * vschedhide.exe\r\nSHOW * 10 6 * * C:\\X\\VSCHEDHIDE.EXE\r\n");
  EXPECT_TRUE(becomes(false));
  EXPECT_EQ(form.ListView1->Selected().Data(), target.Pid());
  clock->Set(10, 6, 0, 30);
  form.CronEvent(nullptr);
  EXPECT_TRUE(becomes(true));
}

// A click on Hide or Show says when the process has no window; the
// schedule's HIDE and SHOW tell nobody.
TEST_F(CronEventTest, HideAndShowOfAProcessWithoutAWindowSayNothing) {
  CopiedProgram target(TargetProcess::ExecutablePath(), folder + "\\VSchedNoWindow.exe", "--no-window dispatch");
  form.RefreshProcessList();
  ASSERT_TRUE(Listed(target.Pid()));
  DialogAnswerer answerer;
  DispatchAtFive("HIDE * 10 5 * * vschednowindow.exe\r\nSHOW * 10 5 * * VSchedNoWindow.exe\r\n");
  ASSERT_EQ(form.ListView1->Selected().Data(), target.Pid()) << "the lines were not carried out";
  EXPECT_TRUE(answerer.Seen().empty());
  form.bHide->Click();
  EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Coulnd't find handle"}) << "the click's own";
}

TEST_F(CronEventTest, AOneShotLineIsRemovedAlsoWhenItsTargetIsAbsent) {
  DispatchAtFive(
      "#KILL * 10 5 * * NOSUCHPROGRAM.EXE\r\n"
      "#HIDE * 10 5 * * NOSUCHPROGRAM.EXE\r\n"
      "KILL * 10 5 * * NOSUCHPROGRAM.EXE\r\n");
  EXPECT_EQ(Content(cron->ScheduleFileName()), "KILL * 10 5 * * NOSUCHPROGRAM.EXE\r\n");
  EXPECT_TRUE(runs.empty());
}

TEST_F(CronEventTest, RunStartsTheProgramThroughTheShellWithItsShowCommand) {
  DispatchAtFive(
      "RUN 1 * 10 5 * * notepad.exe c:\\readme.txt\r\n"
      "RUN 7 * 10 5 * * \"C:\\Program Files\\x.exe\" -q\r\n"
      "#RUN 4 * 10 5 * * calc.exe\r\n");
  // In the due list's order, which ignores case.
  EXPECT_EQ(runs, (std::vector<ShellRun>{ShellRun{"calc.exe", "", 6}, ShellRun{"notepad.exe ", "c:\\readme.txt", 8},
                                         ShellRun{"\"C:\\Program Files\\x.exe\" -q", "", 7}}));
  EXPECT_EQ(Content(cron->ScheduleFileName()),
            "RUN 1 * 10 5 * * notepad.exe c:\\readme.txt\r\nRUN 7 * 10 5 * * \"C:\\Program Files\\x.exe\" -q\r\n");
}

// Through the shell itself: the program a RUN line starts opens its window
// as the line's show number says.
TEST_F(CronEventTest, RunOpensTheProgramsWindowAsItsShowNumberSays) {
  cron->StartProgram = shellStart;
  const struct {
    const char* title;
    BOOL(WINAPI* shown)(HWND);
  } cases[] = {{"run maximised", IsZoomed}, {"run minimised", IsIconic}};
  // Ended however the test ends.
  struct EndsThem {
    const decltype(cases)& started;
    ~EndsThem() {
      for (const auto& c : started) {
        DWORD pid = 0;
        if (HWND window = FindWindowA(nullptr, c.title)) GetWindowThreadProcessId(window, &pid);
        if (HANDLE process = pid ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid) : nullptr) {
          TerminateProcess(process, 0);
          WaitForSingleObject(process, 5000);
          CloseHandle(process);
        }
      }
    }
  } endsThem{cases};
  const std::string program = TargetProcess::ExecutablePath();
  DispatchAtFive("RUN 3 * 10 5 * * " + program + " run maximised\r\nRUN 4 * 10 5 * * " + program +
                 " run minimised\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The window exists a moment before it is shown.
    HWND window = nullptr;
    for (int i = 0; i < 500 && !((window = FindWindowA(nullptr, c.title)) && c.shown(window)); ++i) Sleep(20);
    ASSERT_NE(window, nullptr) << "not started";
    EXPECT_TRUE(c.shown(window));
  }
}

TEST_F(CronEventTest, LogWritesTheHeaderOnceAndAnEntryPerDueMinute) {
  const std::string schedule = "LOG * 10 5,6 * * " + LogPath() + "\r\nLOG * 10 5 * * " + folder + "\r\n";
  DispatchAtFive(schedule);  // the second LOG names a folder: nothing is written there, nothing else is harmed
  std::vector<std::string> names;
  for (int i = 0; i < form.ListView1->Count(); ++i) names.push_back(form.ListView1->Item(i).Caption());
  ASSERT_FALSE(names.empty());

  char computer[256] = {}, user[256] = {};
  DWORD size = 255;
  GetComputerNameA(computer, &size);
  size = 255;
  GetUserNameA(user, &size);
  Win32DateTimeFormat format;
  auto entry = [&](const LocalMoment& at) {
    std::string text =
        std::string("User Name: ") + user + "\r\n\r\n" + format.LongDate(at) + " " + format.LongTime(at) + "\r\n";
    for (const std::string& name : names) text += name + "\r\n";
    return text + "\r\n";
  };
  const std::string first = std::string("Computer Name: ") + computer + "\r\n\r\n" + entry(clock->now);
  EXPECT_EQ(Content(LogPath()), first);

  clock->Set(10, 6, 0, 40);
  form.CronEvent(nullptr);
  EXPECT_EQ(Content(LogPath()), first + entry(clock->now));
  EXPECT_EQ(Content(cron->ScheduleFileName()), schedule);
}

TEST_F(CronEventTest, WithNothingDueTheListIsNotRefreshedAndTheNextWakeUpIsComputed) {
  Write(cron->ScheduleFileName(), "LOG * 9 0 * * " + LogPath() + "\r\n");
  clock->Set(23, 59, 59, 990);
  cron->ScheduleNext();  // nothing more today: armed for midnight with an empty due list
  ASSERT_TRUE(cron->DueList().empty());
  Write(cron->ScheduleFileName(), "LOG * 0 30 * * " + LogPath() + "\r\n");
  CopiedProgram latecomer(TargetProcess::ExecutablePath(), folder + "\\VSchedLate.exe", "--no-window dispatch");
  clock->now = {{2024, 6, 15, 7}, At(0, 0, 0, 30)};
  form.CronEvent(nullptr);
  EXPECT_FALSE(Listed(latecomer.Pid()));
  EXPECT_TRUE(cron->CronTimer().Enabled());
  EXPECT_EQ(cron->DueList(), std::vector<std::string>{"LOG * 0 30 * * " + LogPath()});
  EXPECT_EQ(GetFileAttributesA(LogPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CronEventTest, ALogThatCannotBeWrittenOrARunOfNoProgramHarmsNothingElse) {
  cron->StartProgram = shellStart;
  // Held open by another program that shares it with no one.
  const std::string locked = folder + "\\locked.log";
  Write(locked, "kept\r\n");
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const std::string schedule = "LOG * 10 5 * * " + folder +
                               "\\no such folder\\a.log\r\n"
                               "LOG * 10 5 * * " +
                               locked +
                               "\r\n"
                               "LOG * 10 5 * * " +
                               folder +
                               "\r\n"
                               "LOG * 10 5 * * " +
                               folder +
                               "\\bad<|>name.log\r\n"
                               "#RUN 0 * 10 5 * * " +
                               folder +
                               "\\no such program.exe\r\n"
                               "RUN 2 * 10 5 * * C:\\NOWHERE\\NOSUCH.EXE -x\r\n"
                               "ZAP * 10 5 * * " +
                               LogPath() +
                               "\r\n"
                               "LOG * 10 5,6 * * " +
                               LogPath() + "\r\n";
  {
    DialogAnswerer answerer;
    DispatchAtFive(schedule);
    EXPECT_TRUE(answerer.Texts().empty()) << "nothing is reported";
  }
  CloseHandle(holder);
  EXPECT_EQ(Content(locked), "kept\r\n");
  EXPECT_EQ(GetFileAttributesA((folder + "\\no such folder").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Content(LogPath()).rfind("Computer Name: ", 0), 0u) << "the line after them was carried out";
  std::string rest = schedule;
  rest.erase(rest.find("#RUN"), rest.find("RUN 2") - rest.find("#RUN"));
  EXPECT_EQ(Content(cron->ScheduleFileName()), rest) << "only the one-shot line went";
  EXPECT_TRUE(cron->CronTimer().Enabled());
  EXPECT_EQ(cron->DueList(), std::vector<std::string>{"LOG * 10 5,6 * * " + LogPath()});
  DeleteFileA(locked.c_str());
}

// Every line here would once have waited for a person: a HIDE and a SHOW
// of a program that has stopped answering put up a message box, and the
// lines after them waited until it was clicked. Now they tell nobody; a
// user's own click on Hide, coming while the dispatcher lets messages
// through, still gets its box.
TEST_F(CronEventTest, AHungTargetHoldsUpNoLineAndAUsersClickBetweenLinesStillGetsItsBox) {
  CopiedProgram target(TargetProcess::ExecutablePath(), folder + "\\VSchedHung.exe", "--hung hung dispatch");
  HWND window = nullptr;
  for (int i = 0; i < 100 && !(window = TargetProcess::FindTitledWindow(target.Pid(), "hung dispatch")); ++i) Sleep(20);
  ASSERT_TRUE(StopsAnswering(window));
  // Waits in the queue for the dispatcher's first pause, after the HIDE,
  // when the hung program's row is the selected one.
  PostMessageA(form.Panel2->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(form.bHide->Handle()));
  const std::string logLine = "LOG * 10 5 * * " + LogPath();
  {
    DialogAnswerer answerer;
    DispatchAtFive("SHOW * 10 5 * * vschedhung.exe\r\n" + logLine + "\r\nHIDE * 10 5 * * C:\\X\\VSchedHung.exe\r\n");
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"The window is not responding."}) << "only the click's";
  }
  EXPECT_EQ(Content(LogPath()).rfind("Computer Name: ", 0), 0u) << "the LOG after the HIDE was not carried out";
  EXPECT_EQ(form.ListView1->Selected().Data(), target.Pid()) << "the SHOW after the LOG was not reached";
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(cron->CronTimer().Enabled());
  EXPECT_TRUE(cron->DueList().empty());  // nothing more today
}

// An error raised while one line is carried out ends that line only, shows
// nothing, and the walk goes on to the next line and the next minute.
TEST_F(CronEventTest, AnErrorInOneLineEndsThatLineOnly) {
  cron->StartProgram = [](const std::string&, const std::string&, int) -> std::string {
    throw std::runtime_error("no shell");
  };
  const std::string logLine = "LOG * 10 5,6 * * " + LogPath();
  {
    DialogAnswerer answerer;
    DispatchAtFive("#RUN 0 * 10 5 * * a.exe\r\n" + logLine + "\r\n");
    EXPECT_TRUE(answerer.Texts().empty());
  }
  EXPECT_EQ(Content(LogPath()).rfind("Computer Name: ", 0), 0u) << "the LOG after the RUN was not carried out";
  EXPECT_EQ(Content(cron->ScheduleFileName()), logLine + "\r\n") << "the one-shot line is removed all the same";
  EXPECT_TRUE(cron->CronTimer().Enabled());
  EXPECT_EQ(cron->DueList(), std::vector<std::string>{logLine});
}

TEST_F(CronEventTest, AScheduleThatCannotBeRewrittenHoldsUpNothing) {
  const std::string once = folder + "\\once.log";
  const std::string schedule = "#LOG * 10 5 * * " + once + "\r\nLOG * 10 5,6 * * " + LogPath() + "\r\n";
  Write(cron->ScheduleFileName(), schedule);
  // Held open by another program that lets it be read, not replaced.
  HANDLE holder =
      CreateFileA(cron->ScheduleFileName().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  {
    DialogAnswerer answerer;
    clock->Set(10, 4, 59, 990);
    cron->ScheduleNext();
    clock->Set(10, 5, 0, 30);
    form.CronEvent(nullptr);
    EXPECT_TRUE(answerer.Texts().empty());
  }
  CloseHandle(holder);
  EXPECT_EQ(Content(cron->ScheduleFileName()), schedule) << "the one-shot line could not go";
  EXPECT_EQ(LastResultOf(History(), "#LOG * 10 5 * * " + once),
            "2024-06-14 10:05 failed: one-shot line not removed from the schedule");
  EXPECT_NE(GetFileAttributesA(once.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Content(LogPath()).rfind("Computer Name: ", 0), 0u) << "the line after it was not carried out";
  EXPECT_TRUE(cron->CronTimer().Enabled());
  DeleteFileA(once.c_str());
}

// The dispatcher lets messages be handled after every line, so a Save in
// the editor or a timed kill can come between two lines. A one-shot line is
// removed in one read and replace with no message handled in between, so
// nothing else can come in the middle of a removal.
TEST_F(CronEventTest, ASaveInTheEditorBetweenTwoLinesLosesNothing) {
  std::string schedule;
  for (int i = 1; i <= 4; ++i) schedule += "#LOG * 10 5 * * " + folder + "\\once" + std::to_string(i) + ".log\r\n";
  schedule += "LOG * 10 5 * * " + LogPath() + "\r\nKILL * 11 0 * * LATER.EXE\r\n";
  Write(cron->ScheduleFileName(), schedule);
  TCron editor(&form, *cron);
  editor.Show();
  editor.eHours->SetText("12");
  editor.eMinutes->SetText("0");
  editor.eProgram->SetText("NEW.EXE");
  // Waits in the queue for the dispatcher's first pause.
  PostMessageA(editor.Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(editor.BitBtn2->Handle()));
  clock->Set(10, 4, 59, 990);
  cron->ScheduleNext();
  clock->Set(10, 5, 0, 30);
  {
    DialogAnswerer answerer;
    form.CronEvent(nullptr);
    EXPECT_TRUE(answerer.Texts().empty());
  }

  const std::string kept =
      "LOG * 10 5 * * " + LogPath() + "\r\nKILL * 11 0 * * LATER.EXE\r\nRUN 0 * 12 0 * * NEW.EXE\r\n";
  EXPECT_EQ(Content(cron->ScheduleFileName()), kept) << "the editor's lines, less the one-shot lines carried out";
  std::string listed;
  for (int i = 0; i < editor.lCronLines->Count(); ++i) listed += editor.lCronLines->Item(i) + "\r\n";
  EXPECT_EQ(listed, kept);
  for (int i = 1; i <= 4; ++i) {
    const std::string log = folder + "\\once" + std::to_string(i) + ".log";
    EXPECT_NE(GetFileAttributesA(log.c_str()), INVALID_FILE_ATTRIBUTES) << log;
    DeleteFileA(log.c_str());
  }
}

TEST_F(CronEventTest, ATimedKillBetweenTwoOneShotLinesIsKept) {
  CopiedProgram target(TargetProcess::ExecutablePath(), folder + "\\VSchedSleep.exe", "--no-window dispatch");
  form.RefreshProcessList();
  for (int i = 0; i < form.ListView1->Count(); ++i)
    if (form.ListView1->Item(i).Data() == target.Pid()) form.ListView1->Item(i).SetSelected(true);
  ASSERT_EQ(form.ListView1->Selected().Data(), target.Pid());
  Write(cron->ScheduleFileName(),
        "#KILL * 10 5 * * NOSUCHPROGRAM.EXE\r\n#HIDE * 10 5 * * NOSUCHPROGRAM.EXE\r\nLOG * 11 0 * * " + LogPath() +
            "\r\n");
  form.sSleep->SetText("10");
  PostMessageA(form.Panel2->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(form.bSleep->Handle()));
  clock->Set(10, 4, 59, 990);
  cron->ScheduleNext();
  clock->Set(10, 5, 0, 30);
  form.CronEvent(nullptr);
  EXPECT_EQ(Content(cron->ScheduleFileName()),
            "LOG * 11 0 * * " + LogPath() + "\r\n#KILL 14 10 15 6 * VSCHEDSLEEP.EXE\r\n");
  EXPECT_EQ(cron->DueList(), std::vector<std::string>{"#KILL 14 10 15 6 * VSCHEDSLEEP.EXE"});
}

// What each due line came to is in the history, in the words the guide
// gives: the process acted on, no process, or the system's words.
TEST_F(CronEventTest, EveryDueLineLeavesItsRecordInTheHistory) {
  cron->StartProgram = shellStart;
  CopiedProgram target(TargetProcess::ExecutablePath(), folder + "\\VSchedHistory.exe", "--no-window dispatch");
  const std::string kill = "KILL * 10 5 * * vschedhistory.exe";
  const std::string absent = "KILL * 10 5 * * NOSUCHPROGRAM.EXE";
  const std::string run = "RUN 0 * 10 5 * * " + folder + "\\no such program.exe";
  const std::string log = "LOG * 10 5 * * " + LogPath();
  const std::string noFolder = "LOG * 10 5 * * " + folder + "\\no such folder\\a.log";
  {
    DialogAnswerer answerer;
    DispatchAtFive(kill + "\r\n" + absent + "\r\n" + run + "\r\n" + log + "\r\n" + noFolder + "\r\n");
    EXPECT_TRUE(answerer.Texts().empty()) << "the shell or a command asked somebody";
  }
  ASSERT_TRUE(target.WaitForExit(5000));
  const std::string history = History();
  EXPECT_EQ(LastResultOf(history, kill), "2024-06-14 10:05 done pid " + std::to_string(target.Pid())) << history;
  EXPECT_EQ(LastResultOf(history, absent), "2024-06-14 10:05 no process of that name") << history;
  EXPECT_EQ(LastResultOf(history, run), "2024-06-14 10:05 failed: " + SystemErrorText(ERROR_FILE_NOT_FOUND)) << history;
  EXPECT_EQ(LastResultOf(history, log), "2024-06-14 10:05 done log " + LogPath()) << history;
  EXPECT_EQ(LastResultOf(history, noFolder), "2024-06-14 10:05 failed: " + SystemErrorText(ERROR_PATH_NOT_FOUND))
      << history;
  // One line per record, five records.
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 5) << history;
}

// A history that cannot be written holds nothing up: the LOG line after it
// is written, and once the history can be written again, it is. Held open
// by another program here; a read-only one is written all the same by Wine
// run as root, so the fake files stand in for it (the logic's HistoryTest).
TEST_F(CronEventTest, ALockedHistoryHoldsUpNothing) {
  const std::string historyFile = cron->ScheduleHistory().FileName();
  const std::string line = "LOG * 10 5,6 * * " + LogPath();
  Write(historyFile, "");
  HANDLE holder = CreateFileA(historyFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  Write(cron->ScheduleFileName(), line + "\r\n");
  clock->Set(10, 4, 59, 990);
  cron->ScheduleNext();
  clock->Set(10, 5, 0, 30);
  form.CronEvent(nullptr);
  CloseHandle(holder);
  EXPECT_EQ(History(), "") << "a locked history written to";
  EXPECT_EQ(LogEntries(Content(LogPath())), 1u) << "the LOG line was held up";

  clock->Set(10, 6, 0, 30);
  form.CronEvent(nullptr);
  EXPECT_EQ(History(), HistoryRecord({2024, 6, 14, 6}, 10 * 60 + 6, "done log " + LogPath(), line));
}

// The clock set four hours on: the schedule starts anew from the new time,
// and the history says from when the minutes were skipped.
TEST_F(CronEventTest, AClockMovedByFourHoursIsRecordedAsSetAnew) {
  DispatchAtFive("LOG * * * * * " + LogPath() + "\r\n");
  clock->Set(14, 6, 0, 30);
  cron->ScheduleNext();  // as a change of the system time makes it
  EXPECT_NE(History().find("2024-06-14 14:06\tclock set anew: the minutes since 2024-06-14 10:05 skipped\t\r\n"),
            std::string::npos)
      << History();
}

TEST_F(CronEventTest, WhenTheNextWakeUpCannotBeComputedTheTimerLooksAgainAtTheNextMinute) {
  const std::string schedule = cron->ScheduleFileName();
  const std::string logLine = "LOG * 10 5,6 * * " + LogPath();
  Write(schedule, logLine + "\r\n");
  clock->Set(10, 4, 59, 990);
  cron->ScheduleNext();
  ASSERT_TRUE(cron->CronTimer().Enabled());
  {
    DialogAnswerer answerer;
    clock->Set(10, 5, 0, 30);
    files->fail = true;  // the 10:05 line is carried out, then the next wake-up fails
    form.CronEvent(nullptr);
    EXPECT_TRUE(answerer.Texts().empty());
  }
  EXPECT_EQ(LogEntries(Content(LogPath())), 1u);
  ASSERT_TRUE(cron->CronTimer().Enabled()) << "the schedule stopped";
  EXPECT_LE(cron->CronTimer().Interval(), 60000u) << "armed for later than a minute on";

  // From that look on the schedule goes on: the look finds 10:06 begun and
  // not carried out, and arms for it at once.
  files->fail = false;
  clock->Set(10, 6, 0, 30);
  form.CronEvent(nullptr);
  clock->Set(10, 6, 0, 40);
  form.CronEvent(nullptr);
  EXPECT_EQ(LogEntries(Content(LogPath())), 2u) << "10:06 was not carried out";
  EXPECT_TRUE(cron->CronTimer().Enabled());
}

// Another copy holds the schedule; when it dies, this one takes over. A take-
// over that fails shows nothing and is tried again at the next tick.
TEST_F(CronEventTest, ATakeOverThatFailsIsQuietAndTriedAgain) {
  // Beside another schedule than the fixture's window, whose lock it holds.
  auto other = std::make_unique<RunningVantor>(RunningVantor::CopyInto(folder, "OTHER.exe"));
  auto* watchClock = new FakeClock;
  auto* failing = new FailingReads;
  Cron watching(nullptr, WithFiles(Win32CronPlatform(std::unique_ptr<Clock>(watchClock)), failing),
                folder + "\\OTHER.sch");
  ASSERT_FALSE(watching.CarriesOutSchedule()) << "the other copy holds the lock";
  int tookOver = 0;
  watching.OnTakeOver = [&tookOver] { ++tookOver; };
  watching.Start([](ui::Object*) {});
  const auto handleMessagesFor = [](DWORD milliseconds) {
    for (const ULONGLONG end = GetTickCount64() + milliseconds; GetTickCount64() < end;) {
      ui::Application::Instance().ProcessMessages();
      Sleep(20);
    }
  };
  watchClock->Set(10, 0, 0, 0);
  {
    DialogAnswerer answerer;
    failing->fail = true;
    other.reset();
    handleMessagesFor(7000);  // two ticks of the watch at least
    EXPECT_TRUE(answerer.Texts().empty()) << answerer.Texts().front();
  }
  EXPECT_EQ(tookOver, 0);
  EXPECT_TRUE(watching.CronTimer().Enabled()) << "the schedule is not looked at";

  failing->fail = false;
  handleMessagesFor(4000);
  EXPECT_EQ(tookOver, 1);
  EXPECT_TRUE(watching.CarriesOutSchedule());
  EXPECT_TRUE(watching.CronTimer().Enabled());
}

}  // namespace
