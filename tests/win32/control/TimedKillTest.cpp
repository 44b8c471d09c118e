// Sleep: the selected process gets a one-shot KILL line for the minute its
// time runs out, and the scheduler is re-armed for it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "CommandFixture.h"
#include "common/Dialogs.h"
#include "common/TemporaryFolder.h"
#include "fakes/FakePlatform.h"
#include "scheduler/Cron.h"
#include "ui/Timer.h"

namespace {

class TimedKillTest : public CommandTest {
 protected:
  // The main window's Cron owns the clock: Friday 14 June 2024.
  TimedKillTest() : CommandTest(Win32CronPlatform(std::unique_ptr<Clock>(clock = new FakeClock)), ScheduleFileName()) {}

  static void SetUpTestSuite() {
    temporary = std::make_unique<TemporaryFolder>("vantor-sleep");
    folder = temporary->Path();
  }
  static void TearDownTestSuite() {
    RemoveSchedule();
    temporary.reset();
  }

  // A folder of the same process number may be left by an earlier run.
  static void RemoveSchedule() {
    SetFileAttributesA(ScheduleFileName().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(ScheduleFileName().c_str());
    RemoveDirectoryA(ScheduleFileName().c_str());
  }

  void SetUp() override {
    RemoveSchedule();
    clock->Set(14, 5, 50);
    CommandTest::SetUp();
    form.Scheduler().CronTimer().SetEnabled(false);
    target = std::make_unique<TargetProcess>("sleep target", "--no-window");
    Select(target->Pid());
    caption = form.ListView1->Selected().Caption();
  }
  void TearDown() override {
    form.Scheduler().CronTimer().SetEnabled(false);
    RemoveSchedule();
  }

  // Through the window procedure, as a real click comes.
  void ClickSleep(int minutes) { ClickSleep(std::to_string(minutes)); }
  void ClickSleep(const std::string& minutes) {
    form.sSleep->SetText(minutes);
    SendMessageA(form.Panel2->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(form.bSleep->Handle()));
  }

  static std::string ScheduleFileName() { return folder + "\\WATCH.sch"; }
  static std::string Schedule() {
    std::ifstream file(ScheduleFileName(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  // A schedule that a call of ScheduleNext would arm the timer for.
  static void PlantSchedule() { std::ofstream(ScheduleFileName(), std::ios::binary) << kPlanted; }
  static constexpr const char* kPlanted = "LOG * 15 0 * * C:\\a.log\r\n";

  static FakeClock* clock;
  inline static std::unique_ptr<TemporaryFolder> temporary;
  static std::string folder;
  std::unique_ptr<TargetProcess> target;
  std::string caption;
};

FakeClock* TimedKillTest::clock = nullptr;
std::string TimedKillTest::folder;

TEST_F(TimedKillTest, EachClickAppendsAOneShotKillAndRearmsTheScheduler) {
  ASSERT_EQ(caption, "VANTORTARGET.EXE");
  auto latecomer = StartLatecomer();
  DialogAnswerer answerer;

  ClickSleep(10);
  const std::string line = "#KILL 14 14 15 6 * VANTORTARGET.EXE";
  EXPECT_EQ(Schedule(), line + "\r\n");
  // Due at 14:15:00; the timer looks again at the next minute, 10 seconds after the click.
  EXPECT_TRUE(form.Scheduler().CronTimer().Enabled());
  // Aimed a fiftieth of a second past the start of the minute, as the guide says.
  EXPECT_EQ(form.Scheduler().CronTimer().Interval(), 10000u + 20);
  EXPECT_EQ(form.Scheduler().DueList(), std::vector<std::string>{line});

  ClickSleep(1439);
  EXPECT_EQ(Schedule(), line + "\r\n#KILL 15 14 4 6 * VANTORTARGET.EXE\r\n");
  ClickSleep(10);
  EXPECT_EQ(Schedule(), line + "\r\n#KILL 15 14 4 6 * VANTORTARGET.EXE\r\n" + line + "\r\n");

  EXPECT_FALSE(Listed(latecomer->Pid())) << "the list was refreshed";
  EXPECT_FALSE(target->WaitForExit(0));
  EXPECT_TRUE(answerer.Seen().empty());
}

// Minutes that make no line are answered in a message box; nothing is
// written and the scheduler is not touched.
TEST_F(TimedKillTest, MinutesThatMakeNoLineAreAnsweredAndWriteNothing) {
  PlantSchedule();
  const std::string useKill = "Please, use Kill.";
  const std::string range = "Minutes to live must be from 1 to 1439.";
  const struct {
    const char* minutes;
    std::string answer;
  } cases[] = {
      {"0", useKill}, {"", useKill}, {"ten", useKill}, {"1440", range}, {"99999", range}, {"-5", range},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    DialogAnswerer answerer;
    ClickSleep(c.minutes);
    ASSERT_TRUE(answerer.WaitForAnswers(1, 5000));
    EXPECT_EQ(answerer.Texts(), std::vector<std::string>{c.answer});
    EXPECT_EQ(Schedule(), kPlanted);
    EXPECT_FALSE(form.Scheduler().CronTimer().Enabled()) << "the scheduler was touched";
  }
  // The program goes on: the next click works.
  ClickSleep(10);
  EXPECT_EQ(Schedule(), std::string(kPlanted) + "#KILL 14 14 15 6 * VANTORTARGET.EXE\r\n");
}

// A read-only file does not stop root under Wine, so a folder takes the
// schedule's name instead.
TEST_F(TimedKillTest, AScheduleThatCannotBeWrittenIsNamed) {
  ASSERT_TRUE(CreateDirectoryA(ScheduleFileName().c_str(), nullptr));
  DialogAnswerer answerer;
  ClickSleep(10);
  ASSERT_TRUE(answerer.WaitForAnswers(1, 5000));
  RemoveDirectoryA(ScheduleFileName().c_str());
  ASSERT_EQ(answerer.Texts().size(), 1u);
  EXPECT_NE(answerer.Texts()[0].find(ScheduleFileName()), std::string::npos) << answerer.Texts()[0];
}

// The warning beep itself cannot be heard here; what shows is that nothing
// else happens.
TEST_F(TimedKillTest, WithoutASelectedRowNothingIsWritten) {
  form.ListView1->Selected().SetSelected(false);
  ASSERT_EQ(form.ListView1->SelectedCount(), 0);
  PlantSchedule();
  DialogAnswerer answerer;
  ClickSleep(10);
  ClickSleep(0);
  EXPECT_EQ(Schedule(), kPlanted);
  EXPECT_FALSE(form.Scheduler().CronTimer().Enabled());
  EXPECT_TRUE(answerer.Seen().empty());
}

}  // namespace
