// The process and snapshot handles the commands and the lists open are on the
// count exactly while they are open.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ProcessHandle.h"
#include "monitor/Toolhelp.h"
#include "platform/LiveObjects.h"

namespace {

TEST(HandleCountTest, AProcessHandleCountsWhileOpenAndAFailedOpenNotAtAll) {
  const long before = LiveCount(LiveObject::Process);
  {
    ProcessHandle self(GetCurrentProcessId(), PROCESS_QUERY_INFORMATION);
    ASSERT_TRUE(self);
    EXPECT_EQ(LiveCount(LiveObject::Process) - before, 1);
    ProcessHandle none(0, PROCESS_QUERY_INFORMATION);  // the idle process cannot be opened
    EXPECT_FALSE(none);
    EXPECT_EQ(LiveCount(LiveObject::Process) - before, 1);
  }
  EXPECT_EQ(LiveCount(LiveObject::Process), before);
}

TEST(HandleCountTest, ASnapshotCountsForTheLengthOfItsWalk) {
  ASSERT_TRUE(BindToolhelp());
  const long before = LiveCount(LiveObject::Snapshot);
  long during = -1;
  int processes = 0;
  WalkProcesses([&](const PROCESSENTRY32W&) {
    during = LiveCount(LiveObject::Snapshot);
    ++processes;
  });
  ASSERT_GT(processes, 0);
  EXPECT_EQ(during - before, 1);
  EXPECT_EQ(LiveCount(LiveObject::Snapshot), before);
}

}  // namespace
