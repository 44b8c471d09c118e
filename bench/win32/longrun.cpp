// The main window for a number of minutes (30 unless given) at its fastest
// refresh, while the commands act on a target program, the schedule fires
// every minute and the editor and the About box open and close. Prints one
// line: private bytes after the warm-up and at the end, the slowest answer of
// the window to a message sent from another thread, and the live objects
// after the warm-up and at the end. Exits 1 when memory grew beyond noise, an
// answer took 100 ms or more, a count did not come back, or the run could not
// do its work. `bench_longrun MINUTES --report-answers` reports the answer
// times without judging them, as CI does on its shared machine.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Form1.h"
#include "common/TargetProcess.h"
#include "platform/LiveObjects.h"
#include "platform/Win32Platform.h"
#include "scheduler/Cron.h"
#include "ui/Application.h"
#include "ui/LiveWindows.h"
#include "ui/Timer.h"

namespace {

const unsigned kStepMs = 200;
const DWORD kProbeGapMs = 20;
const UINT kProbeTimeoutMs = 2000;
const double kAnswerLimitMs = 100;
const double kMemoryNoiseBytes = 1024.0 * 1024.0;
const double kMemoryNoiseShare = 0.05;
const DWORD kDialogOpenMs = 1000;
const DWORD kEditorEveryMs = 20000;
const DWORD kAboutEveryMs = 45000;
const DWORD kTargetEveryMs = 30000;
const DWORD kWarmUpMs = 12000;
const char kTargetTitle[] = "Vantor long run target";

// What the message loop is doing, for the report of the slowest answer.
std::atomic<const char*> currentAction{"start"};
bool answersReportedOnly = false;  // --report-answers

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The committed private memory. The emulator leaves PrivateUsage at 0 and
// fills PagefileUsage, which the system keeps equal to it.
double PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof(counters)))
    return 0;
  return static_cast<double>(std::max(counters.PrivateUsage, counters.PagefileUsage));
}

double Megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

struct Counts {
  int windows = 0;
  long objects[kLiveObjectKinds] = {};

  static Counts Now() {
    Counts counts;
    counts.windows = ui::LiveWindowCount();
    for (int kind = 0; kind < kLiveObjectKinds; ++kind) counts.objects[kind] = LiveCount(static_cast<LiveObject>(kind));
    return counts;
  }
  bool operator==(const Counts& other) const {
    return windows == other.windows && std::equal(objects, objects + kLiveObjectKinds, other.objects);
  }
};

std::string CountsText(const Counts& start, const Counts& end) {
  std::string text = "windows " + std::to_string(start.windows) + "/" + std::to_string(end.windows);
  for (int kind = 0; kind < kLiveObjectKinds; ++kind)
    text += std::string(" ") + LiveObjectName(static_cast<LiveObject>(kind)) + " " +
            std::to_string(start.objects[kind]) + "/" + std::to_string(end.objects[kind]);
  return text;
}

// The minutes since a fixed day, in local time: the scheduler's minutes.
long long LocalMinute() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME time;
  SystemTimeToFileTime(&now, &time);
  const unsigned long long ticks = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<long long>(ticks / (60ULL * 10000000ULL));
}

int LocalSecond() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wSecond;
}

// Asks the window for an answer from a thread of its own, one message at a
// time, and keeps the slowest.
class AnswerProbe {
 public:
  explicit AnswerProbe(HWND window) : thread_([this, window] { Run(window); }) {}
  ~AnswerProbe() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  double SlowestMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slowest_;
  }
  std::string SlowestDuring() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slowestDuring_;
  }
  long Answers() const { return answers_; }
  long SlowAnswers() const { return slow_; }

 private:
  void Run(HWND window) {
    while (!stop_) {
      const char* during = currentAction;
      LARGE_INTEGER sent, answered;
      QueryPerformanceCounter(&sent);
      DWORD_PTR ignored = 0;
      const bool ok = SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kProbeTimeoutMs, &ignored) != 0;
      QueryPerformanceCounter(&answered);
      const double ms = ok ? Milliseconds(sent, answered) : kProbeTimeoutMs;
      // Until the first action the run itself holds the window: it starts its
      // target program and waits for its window. Start-up has a benchmark of
      // its own.
      if (std::string(during) == "start") {
        Sleep(kProbeGapMs);
        continue;
      }
      ++answers_;
      if (ms >= kAnswerLimitMs) {
        ++slow_;
        std::fprintf(stderr, "longrun: an answer took %.1f ms (during %s)\n", ms, during);
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ms > slowest_) {
          slowest_ = ms;
          slowestDuring_ = during;
        }
      }
      Sleep(kProbeGapMs);
    }
  }

  std::atomic<bool> stop_{false};
  std::atomic<long> answers_{0};
  std::atomic<long> slow_{0};
  mutable std::mutex mutex_;
  double slowest_ = 0;
  std::string slowestDuring_;
  std::thread thread_;
};

struct ChildSearch {
  const char* className;
  HWND found;
};

BOOL CALLBACK FindChildOfClass(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<ChildSearch*>(context);
  char name[257] = {};
  GetClassNameA(child, name, sizeof(name));
  if (lstrcmpiA(name, search->className) != 0) return TRUE;
  char text[2] = {};
  // A message box's icon is a static control without text.
  if (lstrcmpiA(search->className, "Static") == 0 && GetWindowTextA(child, text, sizeof(text)) == 0) return TRUE;
  search->found = child;
  return FALSE;
}

HWND ChildOfClass(HWND parent, const char* className) {
  ChildSearch search{className, nullptr};
  EnumChildWindows(parent, FindChildOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string Text(HWND window) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

class LongRun {
 public:
  LongRun(TForm1& form, const std::string& folder, int minutes)
      : form_(form),
        minutes_(minutes),
        schedule_(folder + "\\longrun.sch"),
        everyMinuteLog_(folder + "\\every minute.log"),
        oneShotLog_(folder + "\\one shot.log"),
        oneShotLine_("#LOG * * * * * " + oneShotLog_),
        started_(GetTickCount()) {}

  std::string EveryMinuteLine() const { return "LOG * * * * * " + everyMinuteLog_; }

  void Begin() {
    // Each refresh is timed as well, to tell a slow one from a slow command.
    auto refresh = form_.timerUpdate->OnTimer;
    form_.timerUpdate->OnTimer = [refresh](ui::Object* sender) {
      LARGE_INTEGER begun, ended;
      QueryPerformanceCounter(&begun);
      refresh(sender);
      QueryPerformanceCounter(&ended);
      if (Milliseconds(begun, ended) >= kAnswerLimitMs)
        std::fprintf(stderr, "longrun: a refresh took %.1f ms (during %s)\n", Milliseconds(begun, ended),
                     currentAction.load());
    };
    form_.SpinEdit1->SetValue(0);
    form_.bStart->Click();
  }

  void Tick() {
    // From the first step on, when the message loop runs.
    if (!probe_) probe_ = std::make_unique<AnswerProbe>(form_.Handle());
    CloseDialogs();
    Cron* cron = &form_.Scheduler();
    // Nested in an action's modal loop, or in the dispatcher's handling of
    // messages between lines: only dialogs are closed there.
    if (busy_ || !cron || !cron->CronTimer().Enabled()) return;
    TakeTarget();
    if (!finished_ && Quiet()) Sample();
    if (finished_) return;
    ReAddOneShot(*cron);
    busy_ = true;
    LARGE_INTEGER begun, ended;
    QueryPerformanceCounter(&begun);
    Act();
    QueryPerformanceCounter(&ended);
    // The dialogs stay open on purpose; any other step this long is worth a line.
    const std::string action = currentAction.load();
    if (Milliseconds(begun, ended) >= kAnswerLimitMs && action != "editor" && action != "about" && action != "caption")
      std::fprintf(stderr, "longrun: step %s took %.1f ms\n", action.c_str(), Milliseconds(begun, ended));
    busy_ = false;
    currentAction = "idle";
  }

  // The program's state once the run is over; false when it did not do its work.
  bool Report(const Counts& afterShutdown) const;
  void Finish() {
    if (probe_) probe_->Stop();
    if (starting_.valid()) starting_.wait();
    if (ending_.valid()) ending_.wait();
  }

 private:
  DWORD Elapsed() const { return GetTickCount() - started_; }
  bool Quiet() const {
    const int second = LocalSecond();
    return target_ && !starting_.valid() && !ending_.valid() && second >= 3 && second <= 57;
  }

  void Sample();
  void Act();
  void RunCommand();
  void KillTarget();
  void TakeTarget();
  void ReAddOneShot(Cron& cron);
  void CloseDialogs();
  bool SelectTarget();

  TForm1& form_;
  const int minutes_;
  const std::string schedule_, everyMinuteLog_, oneShotLog_, oneShotLine_;
  const DWORD started_;
  bool busy_ = false;
  bool finished_ = false;
  std::unique_ptr<AnswerProbe> probe_;

  std::unique_ptr<TargetProcess> target_;
  std::future<std::unique_ptr<TargetProcess>> starting_;
  std::future<bool> ending_;
  std::string expectedCaption_;
  // When each comes next, in milliseconds of the run.
  DWORD nextTarget_ = 6000, nextEditor_ = 0, nextAbout_ = 3000;
  bool warm_ = false;
  size_t step_ = 0;

  struct OpenDialog {
    HWND window;
    DWORD since;
  };
  std::vector<OpenDialog> openDialogs_;
  std::vector<std::string> unexpected_;  // the first few
  long unexpectedCount_ = 0;

  // After the warm-up and at the end.
  bool sampled_ = false;
  struct Moment {
    double memory = 0;
    Counts counts;
    long long minute = 0;
    size_t everyMinute = 0, oneShots = 0;  // entries in the logs
  };
  Moment TakeMoment(double memory) const;
  Moment start_, end_;
  double memoryHighest_ = 0;
  DWORD measuredFrom_ = 0, lastProgress_ = 0;

  long commands_ = 0, editors_ = 0, abouts_ = 0, targetsStarted_ = 0, targetsKilled_ = 0, killsMissed_ = 0,
       startFailures_ = 0, captionsSet_ = 0, captionsAsked_ = 0;
};

size_t EntriesIn(Files& files, const std::string& log) {
  std::string text;
  if (!files.Read(log, text)) return 0;
  return Occurrences(text, "User Name: ");
}

LongRun::Moment LongRun::TakeMoment(double memory) const {
  Files& files = form_.Scheduler().FileAccess();
  return {memory, Counts::Now(), LocalMinute(), EntriesIn(files, everyMinuteLog_), EntriesIn(files, oneShotLog_)};
}

void LongRun::Sample() {
  const double memory = PrivateBytes();
  memoryHighest_ = std::max(memoryHighest_, memory);
  if (!sampled_) {
    if (!warm_ || Elapsed() < kWarmUpMs) return;
    sampled_ = true;
    start_ = TakeMoment(memory);
    measuredFrom_ = lastProgress_ = GetTickCount();
    std::fprintf(stderr, "longrun: warmed up: private %.2f MB, %s\n", Megabytes(memory),
                 CountsText(start_.counts, start_.counts).c_str());
    return;
  }
  const DWORD measured = GetTickCount() - measuredFrom_;
  if (GetTickCount() - lastProgress_ >= 60000) {
    lastProgress_ = GetTickCount();
    std::fprintf(stderr, "longrun: minute %lu: private %.2f MB, slowest answer %.1f ms, windows %d\n",
                 static_cast<unsigned long>(measured / 60000), Megabytes(memory), probe_->SlowestMs(),
                 ui::LiveWindowCount());
  }
  if (measured < static_cast<DWORD>(minutes_) * 60000) return;
  finished_ = true;
  end_ = TakeMoment(memory);
  form_.bStop->Click();
  ui::Application::Instance().Terminate();
}

// One action a step: the editor, the About box and a new target now and then,
// the commands in turn otherwise.
void LongRun::Act() {
  const DWORD now = Elapsed();
  if (target_ && now >= nextTarget_) {
    nextTarget_ = now + kTargetEveryMs;
    KillTarget();
  } else if (now >= nextEditor_) {
    nextEditor_ = now + kEditorEveryMs;
    currentAction = "editor";
    form_.bCron->Click();
    ++editors_;
  } else if (now >= nextAbout_) {
    nextAbout_ = now + kAboutEveryMs;
    currentAction = "about";
    form_.bAbout->Click();
    ++abouts_;
  } else if (target_) {
    RunCommand();
  }
}

// The commands in turn, each on the target's row as a click would select it.
void LongRun::RunCommand() {
  if (!expectedCaption_.empty()) {
    if (TargetProcess::WindowTitle(target_->Window()) == expectedCaption_) ++captionsSet_;
    expectedCaption_.clear();
  }
  struct Command {
    const char* name;
    std::function<void()> run;
  };
  auto click = [](ui::Button* button) { return [button] { button->Click(); }; };
  auto priority = [this](int item) { return [this, item] { form_.rgPriority->ClickItem(item); }; };
  auto input = [this](int item) { return [this, item] { form_.rgInput->ClickItem(item); }; };
  const Command commands[] = {
      {"top", click(form_.bTop)},
      {"bottom", click(form_.bBottom)},
      {"minimize", click(form_.bMinimize)},
      {"show", click(form_.bShow)},
      {"init", click(form_.Button2)},
      {"hide", click(form_.bHide)},
      {"show", click(form_.bShow)},
      {"caption",
       [this] {
         expectedCaption_ = "Vantor long run " + std::to_string(++captionsAsked_);
         form_.bCaption->Click();
       }},
      {"priority high", priority(1)},
      {"priority normal", priority(2)},
      {"priority idle", priority(3)},
      {"priority normal", priority(2)},
      {"input no", input(1)},
      {"input yes", input(0)},
      {"destroy", click(form_.bDestroy)},
      {"single", click(form_.bSingle)},
  };
  const size_t count = sizeof(commands) / sizeof(commands[0]);
  const Command& command = commands[step_++ % count];
  currentAction = command.name;
  if (SelectTarget()) command.run();
  ++commands_;
  // A round of every command, an editor, an About box and a new target: warm.
  if (step_ % count == 0) warm_ = warm_ || (editors_ > 0 && abouts_ > 0 && targetsKilled_ > 0);
}

bool LongRun::SelectTarget() {
  if (!target_) return false;
  ui::ListView& list = *form_.ListView1;
  int found = -1;
  for (int i = 0; i < list.Count(); ++i) {
    ui::ListItem row = list.Item(i);
    if (row.Data() == target_->Pid())
      found = i;
    else if (row.Selected())
      row.SetSelected(false);
  }
  if (found < 0) return false;
  list.Item(found).SetSelected(true);
  return true;
}

// Kill through the form; the process is waited for and a new one started on
// threads of their own, as neither may hold up the message loop.
void LongRun::KillTarget() {
  currentAction = "kill";
  if (SelectTarget()) form_.bKill->Click();
  ++commands_;
  ending_ = std::async(std::launch::async, [ended = std::move(target_)] {
    try {
      return ended->WaitForExit(10000) && ended->ExitCode() == 1;  // the code Kill ends it with
    } catch (const std::exception&) {
      return false;
    }
  });
  expectedCaption_.clear();
}

void LongRun::TakeTarget() {
  using std::chrono::seconds;
  if (ending_.valid() && ending_.wait_for(seconds(0)) == std::future_status::ready) {
    if (ending_.get())
      ++targetsKilled_;
    else
      ++killsMissed_;
  }
  if (starting_.valid() && starting_.wait_for(seconds(0)) == std::future_status::ready) {
    try {
      target_ = starting_.get();
      ++targetsStarted_;
    } catch (const std::exception& error) {
      ++startFailures_;
      std::fprintf(stderr, "longrun: %s\n", error.what());
    }
  }
  if (!target_ && !starting_.valid() && !ending_.valid())
    starting_ = std::async(std::launch::async, [] { return std::make_unique<TargetProcess>(kTargetTitle); });
}

// The one-shot line leaves the schedule when it is carried out; it comes
// back at once, for the next minute.
void LongRun::ReAddOneShot(Cron& cron) {
  std::string text;
  if (!cron.FileAccess().Read(schedule_, text) || text.find(oneShotLine_) != std::string::npos) return;
  currentAction = "one-shot line";
  (void)cron.AppendScheduleLine(oneShotLine_);
  cron.ScheduleNext();
}

BOOL CALLBACK CollectShown(HWND window, LPARAM context) {
  if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
  return TRUE;
}

// The editor, the About box and the title box close once they have been open
// a while; any message box is an error of the run and is recorded.
void LongRun::CloseDialogs() {
  std::vector<HWND> shown;
  EnumThreadWindows(GetCurrentThreadId(), CollectShown, reinterpret_cast<LPARAM>(&shown));
  openDialogs_.erase(std::remove_if(openDialogs_.begin(), openDialogs_.end(),
                                    [&](const OpenDialog& open) {
                                      return std::find(shown.begin(), shown.end(), open.window) == shown.end();
                                    }),
                     openDialogs_.end());
  for (HWND window : shown) {
    if (window == form_.Handle()) continue;
    char className[257] = {};
    GetClassNameA(window, className, sizeof(className));
    const std::string title = Text(window);
    auto open = std::find_if(openDialogs_.begin(), openDialogs_.end(),
                             [window](const OpenDialog& dialog) { return dialog.window == window; });
    if (std::string(className) == "#32770") {
      if (open != openDialogs_.end()) continue;  // answered already
      openDialogs_.push_back({window, GetTickCount()});
      HWND message = ChildOfClass(window, "Static");
      ++unexpectedCount_;
      if (unexpected_.size() < 5) unexpected_.push_back(title + ": " + (message ? Text(message) : std::string()));
      PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
      continue;
    }
    if (title != "Quarlo" && title != "About Quintrel Task" && title != "Set to:") continue;
    if (open == openDialogs_.end()) {
      openDialogs_.push_back({window, GetTickCount()});
      continue;
    }
    if (GetTickCount() - open->since < kDialogOpenMs) continue;
    open->since = GetTickCount();  // asked once a second until it has gone
    if (title == "Set to:") {
      if (HWND edit = ChildOfClass(window, "Edit")) SetWindowTextA(edit, expectedCaption_.c_str());
      PostMessageA(window, WM_COMMAND, IDOK, 0);
    } else {
      PostMessageA(window, WM_CLOSE, 0, 0);
    }
  }
}

bool LongRun::Report(const Counts& afterShutdown) const {
  const double grown = end_.memory - start_.memory;
  const double noise = std::max(kMemoryNoiseBytes, kMemoryNoiseShare * start_.memory);
  const double slowest = probe_ ? probe_->SlowestMs() : 0;
  const long long minutes = end_.minute - start_.minute;
  const long long everyMinute = static_cast<long long>(end_.everyMinute - start_.everyMinute);
  const long long oneShots = static_cast<long long>(end_.oneShots - start_.oneShots);
  bool leftAtExit = afterShutdown.windows != 0;
  for (int kind = 0; kind < kLiveObjectKinds; ++kind)
    if (static_cast<LiveObject>(kind) != LiveObject::Font && afterShutdown.objects[kind] != 0) leftAtExit = true;

  std::vector<std::string> failures;
  if (!finished_) failures.push_back("did not finish");
  if (grown > noise) failures.push_back("memory grew");
  // On a shared machine (CI) a slow answer is reported, not judged: times
  // are measured by the full run, on a quiet one.
  if (slowest >= kAnswerLimitMs && !answersReportedOnly) failures.push_back("slow answer");
  if (!(start_.counts == end_.counts)) failures.push_back("counts changed");
  if (leftAtExit) failures.push_back("objects left at exit");
  if (everyMinute != minutes || oneShots != minutes) failures.push_back("schedule missed minutes");
  if (killsMissed_ || startFailures_ || targetsKilled_ == 0) failures.push_back("targets");
  if (captionsSet_ == 0) failures.push_back("captions");
  if (unexpectedCount_ > 0) failures.push_back("unexpected dialogs");

  std::string verdict = failures.empty() ? "PASS" : "FAIL:";
  for (const std::string& failure : failures) verdict += " " + failure + ";";
  std::printf(
      "longrun %d min: private bytes %.2f -> %.2f MB (%+.3f MB, noise %.2f MB, highest %.2f MB); slowest answer %.1f "
      "ms "
      "of %ld (during %s), %ld of 100 ms or more; at start/end %s; at exit windows %d timers %ld icons %ld bitmaps %ld "
      "processes %ld "
      "snapshots %ld; schedule %lld/%lld minutes, one-shot %lld/%lld; commands %ld, captions %ld/%ld, editor %ld, "
      "about %ld, targets started %ld killed %ld missed %ld failed %ld; unexpected dialogs %ld; %s\n",
      minutes_, Megabytes(start_.memory), Megabytes(end_.memory), Megabytes(grown), Megabytes(noise),
      Megabytes(memoryHighest_), slowest, probe_ ? probe_->Answers() : 0L,
      probe_ ? probe_->SlowestDuring().c_str() : "-", probe_ ? probe_->SlowAnswers() : 0L,
      CountsText(start_.counts, end_.counts).c_str(), afterShutdown.windows,
      afterShutdown.objects[static_cast<int>(LiveObject::Timer)],
      afterShutdown.objects[static_cast<int>(LiveObject::Icon)],
      afterShutdown.objects[static_cast<int>(LiveObject::Bitmap)],
      afterShutdown.objects[static_cast<int>(LiveObject::Process)],
      afterShutdown.objects[static_cast<int>(LiveObject::Snapshot)], everyMinute, minutes, oneShots, minutes, commands_,
      captionsSet_, captionsAsked_, editors_, abouts_, targetsStarted_, targetsKilled_, killsMissed_, startFailures_,
      unexpectedCount_, verdict.c_str());
  for (const std::string& text : unexpected_) std::printf("  unexpected dialog: %s\n", text.c_str());
  return failures.empty();
}

std::string NewFolder() {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "vantor-longrun-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  answersReportedOnly = argc > 2 && std::string(argv[2]) == "--report-answers";
  // A run that hangs still ends, and says so.
  std::thread([minutes] {
    Sleep(static_cast<DWORD>(minutes + 3) * 60000);
    std::printf("longrun %d min: FAIL: did not finish in %d minutes\n", minutes, minutes + 3);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 2);
  }).detach();

  const std::string folder = NewFolder();
  ui::Application& application = ui::Application::Instance();
  application.CreateForm(Form1, Win32CronPlatform(), folder + "\\longrun.sch");
  LongRun run(*Form1, folder, minutes);
  (void)Form1->Scheduler().AppendScheduleLine(run.EveryMinuteLine());
  Form1->Scheduler().ScheduleNext();

  auto* driver = new ui::Timer(&application);
  driver->SetInterval(kStepMs);
  driver->OnTimer = [&run](ui::Object*) { run.Tick(); };
  driver->SetEnabled(true);
  run.Begin();
  application.Run();
  run.Finish();
  application.Shutdown();
  const bool passed = run.Report(Counts::Now());
  std::fflush(stdout);

  for (const char* name : {"\\longrun.sch", "\\longrun.tmp", "\\every minute.log", "\\one shot.log"})
    DeleteFileA((folder + name).c_str());
  RemoveDirectoryA(folder.c_str());
  return passed ? 0 : 1;
}
