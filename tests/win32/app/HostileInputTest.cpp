// Input no one would write on purpose: Vantor.exe started beside schedule
// files of every kind of garbage, and the commands on a 64 KB window title
// and on a process that is gone by the time the command runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Dialogs.h"
#include "common/RunningVantor.h"
#include "common/TargetProcess.h"
#include "common/TemporaryFolder.h"
#include "control/CommandFixture.h"
#include "ui/Timer.h"

namespace {

struct HostileSchedule {
  const char* name;
  std::string bytes;
};

// Random bytes from a fixed seed, so that a failure can be run again.
std::string RandomBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 0x2545F491;
  for (char& byte : bytes) {
    state = state * 1664525 + 1013904223;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// No line here is ever due but the KILL, HIDE and SHOW lines of names no
// process has, so that a scheduler that carries them out changes nothing.
std::vector<HostileSchedule> HostileSchedules() {
  std::string manyLines;
  for (int i = 0; i < 100000; ++i) manyLines += "RUN 0 31 23 59 2 * C:\\never\\" + std::to_string(i) + ".exe\r\n";
  const std::string lines[] = {"KILL * * * * * NO SUCH PROCESS.EXE", "HIDE 1-31 0-23 0-59 1-12 1-7 NO SUCH.EXE",
                               "RUN 0 31 * * 2 * C:\\never.exe", "LOG 30 * * 2 * C:\\never.log"};
  std::string crOnly, lfOnly;
  for (const std::string& line : lines) {
    crOnly += line + "\r";
    lfOnly += line + "\n";
  }
  return {
      {"random bytes", RandomBytes(256 * 1024)},
      {"NUL bytes", std::string(64 * 1024, '\0') + "KILL * * * * * NO SUCH.EXE\r\n" + std::string(1000, '\0')},
      {"a 1 MB line", "KILL 1,2,3 " + std::string(1 << 20, '7') + " * * * X.EXE\r\nKILL * * * * * NO SUCH.EXE\r\n"},
      {"a 1 MB target", "SHOW * * * * * " + std::string(1 << 20, 'N') + "\r\n"},
      {"100,000 lines", manyLines},
      {"CR-only line ends", crOnly},
      {"bare LF line ends", lfOnly},
      {"Ctrl-Z mid-file", "KILL * * * * * NO SUCH.EXE\r\n\x1A" + RandomBytes(4096)},
      {"values over 59",
       "KILL 99 99 99 99 99 A.EXE\r\nKILL 60-70 24-99 59-100 13 8 B.EXE\r\nRUN 77 31 * * 2 * C.EXE\r\n"},
      {"40-digit numbers",
       "KILL 1234567890123456789012345678901234567890 * * * * A.EXE\r\n"
       "RUN 9999999999999999999999999999999999999999 31 * * 2 * B.EXE\r\n"
       "HIDE * 0-9999999999999999999999999999999999999999 * * * C.EXE\r\n"},
  };
}

// A copy of Vantor.exe in a folder of its own, its schedule beside it,
// started without waiting, so that all of them start at once.
class VantorInFolder {
 public:
  VantorInFolder(const std::string& name, const std::string& schedule)
      : folder_(name),
        schedule_(folder_ / "Vantor.sch"),
        program_(WithSchedule(schedule), std::nullopt, RunningVantor::Start::AndGoOn) {}

  const std::string& Schedule() const { return schedule_; }
  bool Running() const { return program_.Running(); }

  // The main window once it is shown; it is shown only after start-up,
  // the first reading of the schedule included, has run to its end.
  HWND ShownWindow(DWORD milliseconds) const { return program_.MainWindowOnce(IsWindowVisible, milliseconds); }
  // Every top-level window of the program gets the message, its hidden
  // application window among them, without waiting on a hung one.
  void SendToAll(UINT message) const {
    for (HWND window : TargetProcess::TopLevelWindows(program_.Pid())) {
      DWORD_PTR ignored = 0;
      SendMessageTimeoutA(window, message, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    }
  }

 private:
  std::string WithSchedule(const std::string& schedule) const {
    const std::string program = RunningVantor::CopyInto(folder_.Path());
    HANDLE file = CreateFileA(schedule_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE &&
                    WriteFile(file, schedule.data(), static_cast<DWORD>(schedule.size()), &written, nullptr) &&
                    written == schedule.size();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!ok) throw std::runtime_error("cannot write " + schedule_);
    return program;
  }

  TemporaryFolder folder_;
  std::string schedule_;
  RunningVantor program_;
};

bool Answers(HWND window) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored) != 0;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[65536];
  DWORD count = 0;
  while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0) bytes.append(buffer, count);
  CloseHandle(file);
  return bytes;
}

// All of them at once, so that the run takes the time of one start-up.
// The scheduler's timer cannot be seen from outside the program; what can
// be seen is that start-up, which reads the schedule and arms the timer
// before the window is shown, got through, and that a second reading (on a
// time change) leaves it answering and alive.
TEST(HostileInputTest, VantorStartsAndKeepsAnsweringBesideAHostileSchedule) {
  const std::vector<HostileSchedule> schedules = HostileSchedules();
  std::vector<std::unique_ptr<VantorInFolder>> programs;
  for (size_t i = 0; i < schedules.size(); ++i)
    programs.push_back(std::make_unique<VantorInFolder>("vantor-hostile-" + std::to_string(i), schedules[i].bytes));
  std::vector<HWND> windows;
  for (size_t i = 0; i < schedules.size(); ++i) {
    windows.push_back(programs[i]->ShownWindow(20000));
    EXPECT_TRUE(windows[i]) << schedules[i].name << ": no window (running: " << programs[i]->Running() << ")";
  }
  for (const auto& program : programs) program->SendToAll(WM_TIMECHANGE);
  Sleep(2000);
  for (size_t i = 0; i < schedules.size(); ++i) {
    SCOPED_TRACE(schedules[i].name);
    EXPECT_TRUE(programs[i]->Running());
    if (windows[i]) {
      EXPECT_TRUE(Answers(windows[i]));
    }
    EXPECT_TRUE(ReadAll(programs[i]->Schedule()) == schedules[i].bytes) << "the schedule was changed";
  }
}

class HostileCommandTest : public CommandTest {};

TEST_F(HostileCommandTest, CaptionOfA64KilobyteTitle) {
  TargetProcess target("short for now");
  Select(target.Pid());
  std::string title;
  for (int i = 0; i < 64 * 1024; ++i) title += static_cast<char>(i % 94 + '!');
  title[100] = static_cast<char>(0xE9);  // a letter of the code page, not of ASCII
  ASSERT_TRUE(SetWindowTextA(target.Window(), title.c_str()));
  ASSERT_EQ(TargetProcess::WindowTitle(target.Window()).size(), title.size());

  const struct {
    const char* name;
    std::optional<std::string> typed;
    std::string written;
  } cases[] = {
      {"OK unedited", std::nullopt, title.substr(0, 254)},
      {"a 64 KB answer", title, title},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SetWindowTextA(target.Window(), title.c_str()));
    DialogAnswerer answerer({IDOK, "Set to:", c.typed});
    form.bCaption->Click();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, title.substr(0, 254));
    EXPECT_TRUE(TargetProcess::WindowTitle(target.Window()) == c.written);
  }
}

// Listed and selected, then gone before the click: every command finds
// nothing to act on, says so where it would for a process without a window,
// and returns at once.
TEST_F(HostileCommandTest, ACommandOnAProcessThatHasEnded) {
  struct Command {
    const char* name;
    std::function<void(TForm1&)> run;
    bool saysNoWindow;
  };
  std::vector<Command> commands = {
      {"Kill", [](TForm1& f) { f.bKill->Click(); }, false},
  };
  for (const WindowCommand& command : kCommandsThatNeedAWindow) commands.push_back({command.name, command.run, true});
  for (int item = 0; item < 4; ++item)
    commands.push_back({"Priority", [item](TForm1& f) { f.rgPriority->ClickItem(item); }, false});

  for (bool autoUpdate : {false, true}) {
    form.cAutoUpdate->SetChecked(autoUpdate);
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(command.name) + (autoUpdate ? ", auto update" : ""));
      TargetProcess target("about to end");
      Select(target.Pid());
      ASSERT_TRUE(TerminateProcess(target.Handle(), 7));
      ASSERT_TRUE(target.WaitForExit(5000));

      DialogAnswerer answerer;
      const DWORD start = GetTickCount();
      command.run(form);
      EXPECT_LT(GetTickCount() - start, 5000u);
      if (command.saysNoWindow) {
        ASSERT_TRUE(answerer.WaitForAnswers(1, 5000));
        EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Coulnd't find handle"});
      } else {
        EXPECT_TRUE(answerer.Seen().empty());
      }
    }
  }
}

// The process ends while the input box for its title is open: the answer
// goes nowhere and nothing hangs.
TEST_F(HostileCommandTest, CaptionWhenTheProcessEndsUnderTheInputBox) {
  TargetProcess target("ends under the input box");
  Select(target.Pid());
  ui::Timer ender(&form);
  ender.OnTimer = [&](ui::Object*) {
    ender.SetEnabled(false);
    TerminateProcess(target.Handle(), 7);
    target.WaitForExit(5000);
  };
  ender.SetInterval(50);
  ender.SetEnabled(true);

  DialogAnswerer answerer({IDOK, "Set to:", std::string("too late"), 500});
  const DWORD start = GetTickCount();
  form.bCaption->Click();
  ender.SetEnabled(false);
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_EQ(target.ExitCode(), 7u);
  ASSERT_EQ(answerer.Seen().size(), 1u) << "only the input box, no complaint about the window";
  EXPECT_EQ(answerer.Seen()[0].kind, SeenDialog::Kind::InputBox);
}

}  // namespace
