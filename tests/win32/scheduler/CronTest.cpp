#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/TemporaryFolder.h"
#include "fakes/FakePlatform.h"
#include "platform/LiveObjects.h"
#include "scheduler/Cron.h"
#include "scheduler/TestFiles.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace {

using Lines = std::vector<std::string>;

class CronTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    {
      // The main window makes its Cron as it is built.
      TForm1 form(nullptr);
      startupFileName = form.Scheduler().ScheduleFileName();
      startupTimerEnabled = form.Scheduler().CronTimer().Enabled();
      startupRunning = form.Scheduler().Running();
    }

    temporary = std::make_unique<TemporaryFolder>("vantor-cron");
    folder = temporary->Path();
  }
  static void TearDownTestSuite() { temporary.reset(); }

  // A fresh Cron for every test, not running, on a clock the test sets.
  void SetUp() override {
    auto fake = std::make_unique<FakeClock>();
    clock = fake.get();
    cron = std::make_unique<Cron>(nullptr, Win32CronPlatform(std::move(fake)), folder + "\\WATCH.sch");
    DeleteFileA(cron->ScheduleFileName().c_str());
    DeleteFileA(cron->ScheduleTemporaryFileName().c_str());
  }
  void TearDown() override {
    DeleteFileA(cron->ScheduleFileName().c_str());
    DeleteFileA(cron->ScheduleTemporaryFileName().c_str());
  }

  static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

  const std::string& ScheduleFileName() const { return cron->ScheduleFileName(); }
  ui::Timer& CronTimer() const { return cron->CronTimer(); }

  FakeClock* clock = nullptr;
  std::unique_ptr<Cron> cron;
  inline static std::unique_ptr<TemporaryFolder> temporary;
  static std::string folder;
  static std::string startupFileName;
  static bool startupTimerEnabled;
  static bool startupRunning;
};

std::string CronTest::folder;
std::string CronTest::startupFileName;
bool CronTest::startupTimerEnabled;
bool CronTest::startupRunning;

TEST_F(CronTest, StartUpNamesTheScheduleAfterTheExecutableAndLeavesTheTimerOff) {
  std::string expected(32768, '\0');
  // The call returns the length without the terminating null, so the resize trims the buffer to
  // the path itself. The extension is then swapped: `C:\x\tests.exe` gives `C:\x\tests.sch`.
  expected.resize(GetModuleFileNameA(nullptr, &expected[0], static_cast<DWORD>(expected.size())));
  expected = expected.substr(0, expected.rfind('.')) + ".sch";
  EXPECT_EQ(startupFileName, expected);
  EXPECT_FALSE(startupTimerEnabled);
  EXPECT_FALSE(startupRunning);
  EXPECT_EQ(cron->ScheduleTemporaryFileName(), folder + "\\WATCH.tmp");
}

TEST_F(CronTest, DueListFollowsTheUserCollationAndIgnoresCase) {
  // "\xE4" is a-umlaut: the user's collation puts it beside "a", not after "z".
  Write(ScheduleFileName(),
        "KILL * 9 30 * * Zebra.exe\r\n"
        "KILL * 9 30 * * \xE4pfel.exe\r\n"
        "KILL * 9 30 * * Birne.exe\r\n"
        "KILL * 9 30 * * APFEL.EXE\r\n"
        "KILL * 9 30 * * apfel.exe\r\n"
        "KILL * 9 30 * * birne.EXE\r\n");
  clock->Set(9, 0, 0, 0);
  cron->ScheduleNext();
  EXPECT_EQ(cron->DueList(), (Lines{"KILL * 9 30 * * APFEL.EXE", "KILL * 9 30 * * \xE4pfel.exe",
                                    "KILL * 9 30 * * Birne.exe", "KILL * 9 30 * * Zebra.exe"}));
}

// This test program declares no code page: its texts are the system's, in
// which the schedule is read and written as it is, as before UTF-8.
TEST_F(CronTest, WithoutTheUtf8DeclarationTheScheduleIsReadAndWrittenAsItIs) {
  ASSERT_EQ(GetACP(), 1252u);
  EXPECT_FALSE(cron->ScheduleCodePages().Utf8BesideOldCodePage());
  Write(ScheduleFileName(), "KILL * 9 30 * * Caf\xE9.exe\r\n");
  clock->Set(9, 0);
  cron->ScheduleNext();
  EXPECT_EQ(cron->DueList(), Lines{"KILL * 9 30 * * Caf\xE9.exe"});
  ASSERT_TRUE(cron->AppendScheduleLine("#KILL 14 9 30 6 * Cr\xE8me.exe"));
  EXPECT_EQ(Content(ScheduleFileName()), "KILL * 9 30 * * Caf\xE9.exe\r\n#KILL 14 9 30 6 * Cr\xE8me.exe\r\n");
}

TEST_F(CronTest, ScheduleNextArmsTheTimerForTheDueMinute) {
  Write(ScheduleFileName(), "LOG * 10 5 * * C:\\a.log\r\nLOG * 10 6 * * C:\\b.log\r\n");
  clock->Set(10, 0, 5, 300);
  cron->ScheduleNext();
  EXPECT_TRUE(CronTimer().Enabled());
  // Aimed a fiftieth of a second past the start of the minute, as the guide says.
  EXPECT_EQ(CronTimer().Interval(), 54700u + 20) << "it looks again at the next minute";
  EXPECT_EQ(cron->DueList(), Lines{"LOG * 10 5 * * C:\\a.log"});

  // Without a file it looks for one at the start of the next minute.
  DeleteFileA(ScheduleFileName().c_str());
  cron->ScheduleNext();
  EXPECT_TRUE(CronTimer().Enabled());
  EXPECT_EQ(CronTimer().Interval(), 54700u + 20);
  EXPECT_EQ(cron->DueList(), Lines{"LOG * 10 5 * * C:\\a.log"});
}

TEST_F(CronTest, RemoveReplacesTheFileAndAppendCreatesIt) {
  cron->AppendScheduleLine("#KILL 14 9 30 6 * NOTEPAD.EXE");
  EXPECT_EQ(Content(ScheduleFileName()), "#KILL 14 9 30 6 * NOTEPAD.EXE\r\n");

  Write(
      ScheduleFileName(),
      "A\r\n#KILL 14 9 30 6 * NOTEPAD.EXE\r\nB\r\n#KILL 14 9 30 6 * NOTEPAD.EXE\r\n#kill 14 9 30 6 * notepad.exe\r\n");
  Write(cron->ScheduleTemporaryFileName(), "left over");
  cron->RemoveScheduleLine("#KILL 14 9 30 6 * NOTEPAD.EXE");
  EXPECT_EQ(Content(ScheduleFileName()), "A\r\nB\r\n#kill 14 9 30 6 * notepad.exe\r\n");
  EXPECT_FALSE(Exists(cron->ScheduleTemporaryFileName()));

  DeleteFileA(ScheduleFileName().c_str());
  cron->RemoveScheduleLine("A");
  EXPECT_FALSE(Exists(ScheduleFileName()));
}

TEST_F(CronTest, ATimeChangeRearmsOnlyARunningScheduler) {
  Write(ScheduleFileName(), "LOG * 10 5 * * C:\\a.log\r\n");
  clock->Set(10, 0, 0, 0);
  ui::Message change{WM_TIMECHANGE, 0, 0, 0};
  EXPECT_FALSE(ui::Application::Instance().RunHooks(change));
  EXPECT_FALSE(CronTimer().Enabled());  // not started: idle

  cron->Start([](ui::Object*) {});
  EXPECT_TRUE(cron->Running());
  EXPECT_FALSE(ui::Application::Instance().RunHooks(change));
  EXPECT_TRUE(CronTimer().Enabled());
  EXPECT_EQ(CronTimer().Interval(), 60000u + 20);
  EXPECT_EQ(cron->DueList(), Lines{"LOG * 10 5 * * C:\\a.log"});
}

TEST_F(CronTest, TheTimerWakesAndTheDueLinesAreCarriedOutOnce) {
  Write(ScheduleFileName(), "LOG * 10 5 * * C:\\a.log\r\nLOG * 10 7 * * C:\\b.log\r\n");
  clock->Set(10, 4, 59, 950);
  std::vector<DueMinute> wakeUps;
  cron->Start([this, &wakeUps](ui::Object*) {
    CronTimer().SetEnabled(false);
    clock->Set(10, 5, 0, 30);
    wakeUps.push_back(cron->TakeDueMinute());
    cron->ScheduleNext();
  });
  cron->ScheduleNext();
  ASSERT_TRUE(CronTimer().Enabled());
  EXPECT_EQ(CronTimer().Interval(), 50u + 20);

  DWORD start = GetTickCount();
  while (wakeUps.empty() && GetTickCount() - start < 5000) {
    ui::Application::Instance().ProcessMessages();
    Sleep(5);
  }
  ASSERT_EQ(wakeUps.size(), 1u);
  EXPECT_TRUE(wakeUps[0].carryOut);
  EXPECT_EQ(wakeUps[0].minute, 10 * 60 + 5);
  EXPECT_EQ(wakeUps[0].lines, Lines{"LOG * 10 5 * * C:\\a.log"});
  EXPECT_TRUE(CronTimer().Enabled());
  EXPECT_EQ(CronTimer().Interval(), 59970u + 20);
  EXPECT_EQ(cron->DueList(), Lines{"LOG * 10 7 * * C:\\b.log"});
}

// Through files of its own: only a line that went from the file is
// announced, not one the file lacks, nor one it could not be rewritten
// without.
TEST_F(CronTest, OnlyALineThatWentIsAnnounced) {
  CronPlatform platform = Win32CronPlatform();
  auto memory = std::make_unique<MemoryFiles>();
  MemoryFiles& files = *memory;
  platform.files = std::move(memory);
  platform.clock = std::make_unique<FakeClock>();
  cron = std::make_unique<Cron>(nullptr, std::move(platform), folder + "\\MEMORY.sch");
  std::vector<std::string> removed;
  cron->OnLineRemoved = [&removed](const std::string& line) { removed.push_back(line); };
  const std::string file = folder + "\\MEMORY.sch";

  EXPECT_TRUE(cron->RemoveScheduleLine("#B"));  // no file
  EXPECT_TRUE(files.files.empty());
  files.files[file] = "A\r\n#B\r\n";
  EXPECT_TRUE(cron->RemoveScheduleLine("#C"));
  files.failWrites = true;
  EXPECT_FALSE(cron->RemoveScheduleLine("#B"));
  EXPECT_TRUE(removed.empty());
  files.failWrites = false;
  EXPECT_TRUE(cron->RemoveScheduleLine("#B"));
  EXPECT_EQ(removed, Lines{"#B"});
  EXPECT_EQ(files.files[file], "A\r\n");
}

TEST_F(CronTest, ARemovedLineIsAnnouncedAndTheCronDiesWithItsOwner) {
  Write(ScheduleFileName(), "A\r\n#B\r\n");
  std::vector<std::string> removed;
  cron->OnLineRemoved = [&removed](const std::string& line) { removed.push_back(line); };
  cron->RemoveScheduleLine("#B");
  EXPECT_EQ(removed, Lines{"#B"});
  EXPECT_EQ(Content(ScheduleFileName()), "A\r\n");

  // A Cron goes with its owner, and its armed timer with it; a time change
  // afterwards reaches no Cron that is gone.
  const long timers = LiveCount(LiveObject::Timer);
  {
    ui::Component owner(nullptr);
    auto* owned = new Cron(&owner, Win32CronPlatform(std::make_unique<FakeClock>()), ScheduleFileName());
    owned->Start([](ui::Object*) {});
    owned->ScheduleNext();
    ASSERT_TRUE(owned->CronTimer().Enabled());
    EXPECT_EQ(LiveCount(LiveObject::Timer), timers + 1);
  }
  EXPECT_EQ(LiveCount(LiveObject::Timer), timers);
  ui::Message change{WM_TIMECHANGE, 0, 0, 0};
  EXPECT_FALSE(ui::Application::Instance().RunHooks(change));
  EXPECT_EQ(LiveCount(LiveObject::Timer), timers);
}

}  // namespace
