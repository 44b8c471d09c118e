// The window commands on the window of a program that has stopped handling
// messages: each gives up within its bound and says so, Kill still ends the
// program, and the refresh timer goes on. The scheduler's hide and show,
// which say nothing, are tested through the dispatcher (CronEventTest).
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "CommandFixture.h"
#include "common/Dialogs.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace {

const char kNotResponding[] = "The window is not responding.";
// The commands give up after about a second; the rest is room for a slow
// emulator and for the answering of the message box.
const DWORD kCommandBoundMs = 4000;
// Past this a command waits without a bound: the target is ended, which
// releases the command, so that the test fails instead of hanging.
const DWORD kWatchdogMs = 15000;
// Posted to a target's titled window, it stops handling messages (see Target.cpp).
const UINT kStopAnswering = WM_APP;

class Watchdog {
 public:
  explicit Watchdog(HANDLE process) : process_(process), thread_([this] { Guard(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void Guard() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!wake_.wait_for(lock, std::chrono::milliseconds(kWatchdogMs), [this] { return done_; }))
      TerminateProcess(process_, 1);
  }

  HANDLE process_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// Waits until the window's thread no longer handles a message sent to it.
bool StopsAnswering(HWND window) {
  for (int tries = 0; tries < 50; ++tries) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &ignored)) return true;
    Sleep(50);
  }
  return false;
}

// Runs the command under a watchdog and gives its duration.
DWORD TimedRun(const TargetProcess& target, const std::function<void()>& command) {
  Watchdog watchdog(target.Handle());
  const DWORD started = GetTickCount();
  command();
  return GetTickCount() - started;
}

void ProcessMessagesFor(
    DWORD milliseconds, const std::function<bool()>& done = [] { return false; }) {
  const DWORD started = GetTickCount();
  while (!done() && GetTickCount() - started < milliseconds) {
    ui::Application::Instance().ProcessMessages();
    Sleep(10);
  }
}

class HungWindowTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    target = std::make_unique<TargetProcess>("hung target", "--hung");
    window = target->Window();
    ASSERT_TRUE(StopsAnswering(window));
    Select(target->Pid());
  }

  void ExpectWindowUnchanged() {
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(TargetProcess::WindowTitle(window), "hung target");
  }

  std::unique_ptr<TargetProcess> target;
  HWND window = nullptr;
};

TEST_F(HungWindowTest, EveryWindowCommandGivesUpAndSaysSo) {
  auto latecomer = StartLatecomer();
  for (const auto& command : kCommandsThatNeedAWindow) {
    SCOPED_TRACE(command.name);
    // An input box would be answered too, and show up here.
    DialogAnswerer answerer({IDOK, "Set to:", std::string("not written")});
    EXPECT_LT(TimedRun(*target, [&] { command.run(form); }), kCommandBoundMs);
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{kNotResponding});
    ASSERT_EQ(target->ExitCode(), static_cast<DWORD>(STILL_ACTIVE)) << "the watchdog had to end the target";
    EXPECT_FALSE(Listed(latecomer->Pid())) << "the command went on to refresh the list";
    ExpectNothingChosen(form.rgInput);
  }
  ExpectWindowUnchanged();
}

TEST_F(HungWindowTest, TheRefreshGoesOnAndKillEndsTheProgram) {
  form.cAutoUpdate->SetChecked(false);  // only the timer refreshes the list
  int refreshes = 0;
  const ui::NotifyEvent refresh = form.timerUpdate->OnTimer;
  form.timerUpdate->OnTimer = [&](ui::Object* sender) {
    ++refreshes;
    refresh(sender);
  };
  form.bStart->Click();  // every 10 ms, the interval being 0

  {
    // The message box stays open a while, as for a user reading it.
    DialogAnswerer answerer({IDOK, "", std::nullopt, 300});
    EXPECT_LT(TimedRun(*target, [&] { form.rgInput->ClickItem(1); }), kCommandBoundMs + 300);
    ASSERT_EQ(answerer.Texts(), std::vector<std::string>{kNotResponding});
  }
  EXPECT_GT(refreshes, 0) << "no refresh while the command's message box was open";

  form.bKill->Click();
  EXPECT_TRUE(target->WaitForExit(5000));
  // The timer's refresh drops the ended program's row.
  ProcessMessagesFor(5000, [&] { return !Listed(target->Pid()); });
  EXPECT_FALSE(Listed(target->Pid()));
  form.bStop->Click();
}

// The window answers when the command starts and stops while the input box is open.
using HungWindowCaptionTest = CommandTest;

TEST_F(HungWindowCaptionTest, AWindowThatStopsWhileTheInputBoxIsOpenKeepsItsTitle) {
  TargetProcess target("stops answering later");
  Select(target.Pid());

  ui::Timer stopper(&form);
  stopper.OnTimer = [&](ui::Object*) {
    stopper.SetEnabled(false);
    PostMessageA(target.Window(), kStopAnswering, 0, 0);
  };
  stopper.SetInterval(10);
  stopper.SetEnabled(true);
  DialogAnswerer answerer({IDOK, "Set to:", std::string("never written"), 500});
  EXPECT_LT(TimedRun(target, [&] { form.bCaption->Click(); }), kCommandBoundMs + 1000);

  const std::vector<SeenDialog> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, SeenDialog::Kind::InputBox);
  EXPECT_EQ(seen[1].kind, SeenDialog::Kind::MessageBox);
  EXPECT_EQ(seen[1].text, kNotResponding);
  ASSERT_EQ(target.ExitCode(), static_cast<DWORD>(STILL_ACTIVE)) << "the watchdog had to end the target";
  EXPECT_EQ(TargetProcess::WindowTitle(target.Window()), "stops answering later");
}

}  // namespace
