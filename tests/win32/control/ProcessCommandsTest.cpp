// Terminating a process and setting its priority class.
#include <gtest/gtest.h>

#include "CommandFixture.h"
#include "common/Dialogs.h"

namespace {

// Each test gets its own windowless target, already selected in the list, and clicks the form's
// controls to act on it. The outcome is read from the process itself, through its exit code or
// priority class, and from the rows of the list. The DialogAnswerer is created before the commands
// so that a message box they show is recorded.
class ProcessCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    target = std::make_unique<TargetProcess>("process commands target", "--no-window");
    Select(target->Pid());
  }
  DWORD TargetClass() const { return GetPriorityClass(target->Handle()); }

  std::unique_ptr<TargetProcess> target;
};

TEST_F(ProcessCommandsTest, KillEndsTheProcessWithExitCode1) {
  DialogAnswerer answerer;
  form.bKill->Click();
  ASSERT_TRUE(target->WaitForExit(5000));
  EXPECT_EQ(target->ExitCode(), 1u);
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(ProcessCommandsTest, WithoutAutoUpdateAKilledProcessStaysListed) {
  // With the box ticked the handler would refresh the list and drop the row at once.
  form.cAutoUpdate->SetChecked(false);
  form.ButtonClick(form.bKill);  // as the scheduler calls it
  ASSERT_TRUE(target->WaitForExit(5000));
  EXPECT_TRUE(Listed(target->Pid()));
  form.RefreshProcessList();
  EXPECT_FALSE(Listed(target->Pid()));
}

TEST_F(ProcessCommandsTest, WithoutASelectedRowNothingHappens) {
  form.ListView1->Selected().SetSelected(false);
  ASSERT_EQ(form.ListView1->SelectedCount(), 0);
  // Item 1 sets the high class, so starting from normal makes a wrongly applied change visible.
  SetPriorityClass(target->Handle(), NORMAL_PRIORITY_CLASS);
  auto latecomer = StartLatecomer();
  DialogAnswerer answerer;

  form.bKill->Click();
  form.rgPriority->ClickItem(1);
  ExpectNothingChosen(form.rgPriority);

  // Waits 200 ms rather than looking once, as a process being ended may take a moment to go.
  EXPECT_FALSE(target->WaitForExit(200));
  EXPECT_EQ(TargetClass(), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_FALSE(Listed(latecomer->Pid())) << "refreshed without a selected row";
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(ProcessCommandsTest, ARowWhoseProcessHasEndedShowsNoMessage) {
  // Exit code 7 differs from the 1 that Kill gives, so the check below shows Kill did not set it.
  TerminateProcess(target->Handle(), 7);
  ASSERT_TRUE(target->WaitForExit(5000));
  ASSERT_EQ(form.ListView1->Selected().Data(), target->Pid()) << "the row outlives its process until a refresh";
  DialogAnswerer answerer;

  // Kill must not refresh here, since the priority command after it needs the dead process's row
  // still selected.
  form.cAutoUpdate->SetChecked(false);
  form.bKill->Click();
  EXPECT_EQ(target->ExitCode(), 7u);
  ASSERT_TRUE(Listed(target->Pid()));

  form.cAutoUpdate->SetChecked(true);
  form.rgPriority->ClickItem(1);
  ExpectNothingChosen(form.rgPriority);
  EXPECT_FALSE(Listed(target->Pid())) << "the refresh runs all the same";
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(ProcessCommandsTest, EachPriorityItemSetsItsClass) {
  const struct {
    int item;
    const char* name;
    DWORD expected;
    DWORD before;  // a different class, so that the command must change it
  } cases[] = {
      {0, "Real", REALTIME_PRIORITY_CLASS, NORMAL_PRIORITY_CLASS},
      {1, "High", HIGH_PRIORITY_CLASS, NORMAL_PRIORITY_CLASS},
      {2, "Norm", NORMAL_PRIORITY_CLASS, IDLE_PRIORITY_CLASS},
      {3, "Idle", IDLE_PRIORITY_CLASS, NORMAL_PRIORITY_CLASS},
      {3, "Idle again", IDLE_PRIORITY_CLASS, HIGH_PRIORITY_CLASS},  // the same item twice in a row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the target in another class first; without this "Idle again" would pass even if the
    // second click did nothing.
    ASSERT_TRUE(SetPriorityClass(target->Handle(), c.before));
    form.rgPriority->ClickItem(c.item);
    // Windows grants the realtime class just to callers with the right to raise base priority and
    // otherwise sets high, so the "Real" case depends on the account running the tests.
    EXPECT_EQ(TargetClass(), c.expected);
    ExpectNothingChosen(form.rgPriority);
  }
}

}  // namespace
