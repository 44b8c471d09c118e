// The host's files with a fault at every step of every write.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "CrashScenarios.h"
#include "platform/StdioFiles.h"

namespace {

TEST(StdioFilesCrashSafety, EveryFaultOfEveryWriteLeavesTheOldOrTheNewSchedule) {
  // In memory where the host has it: the writes are flushed to the disk.
  char pattern[] = "/dev/shm/vantor-crash-XXXXXX";
  char fallback[] = "/tmp/vantor-crash-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) made = mkdtemp(fallback);
  ASSERT_NE(made, nullptr);
  const std::string folder = made;
  const SchedulePaths paths{folder + "/WATCH.sch", folder + "/WATCH.tmp"};

  crash_scenarios::CheckEveryFaultOfEveryWriteAndCount<StdioFiles>(paths);

  for (const std::string& path : {paths.file, paths.temporary, AppendTemporaryPath(paths.file)})
    std::remove(path.c_str());
  EXPECT_EQ(std::remove(folder.c_str()), 0) << "something else was left in " << folder;
}

}  // namespace
#endif
