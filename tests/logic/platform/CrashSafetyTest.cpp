// The host's files with a fault at every step of every write.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "CrashScenarios.h"
#include "platform/PathName.h"

namespace {

TEST(SystemFilesCrashSafety, EveryFaultOfEveryWriteLeavesTheOldOrTheNewSchedule) {
  // In memory where the host has it: the writes are flushed to the disk.
  char pattern[] = "/dev/shm/vantor-crash-XXXXXX";
  char fallback[] = "/tmp/vantor-crash-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) made = mkdtemp(fallback);
  ASSERT_NE(made, nullptr);
  const std::string folder = made;
  const std::string file = folder + "/WATCH.sch";

  crash_scenarios::CheckEveryFaultOfEveryWriteAndCount(file);

  for (const std::string& path : {file, TemporaryFileName(file)}) std::remove(path.c_str());
  EXPECT_EQ(std::remove(folder.c_str()), 0) << "something else was left in " << folder;
}

}  // namespace
#endif
