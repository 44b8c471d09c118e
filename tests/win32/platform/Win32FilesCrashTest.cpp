// The Win32 files with a fault at every step of every write, on the
// emulator's own file system.
#include <gtest/gtest.h>

#include <string>

#include "logic/platform/CrashScenarios.h"
#include "platform/Win32Platform.h"

namespace {

TEST(Win32FilesCrashSafety, EveryFaultOfEveryWriteLeavesTheOldOrTheNewSchedule) {
  std::string folder(MAX_PATH + 1, '\0');
  folder.resize(GetTempPathA(static_cast<DWORD>(folder.size()), &folder[0]));
  ASSERT_FALSE(folder.empty());
  folder += "vantor-crash-" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
  const SchedulePaths paths{folder + "\\WATCH.sch", folder + "\\WATCH.tmp"};

  crash_scenarios::CheckEveryFaultOfEveryWriteAndCount<Win32Files>(paths);

  for (const std::string& path : {paths.file, paths.temporary, AppendTemporaryPath(paths.file)})
    DeleteFileA(path.c_str());
  EXPECT_TRUE(RemoveDirectoryA(folder.c_str())) << "something else was left in " << folder;
}

}  // namespace
