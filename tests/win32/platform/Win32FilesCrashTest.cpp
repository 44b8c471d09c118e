// The Win32 files with a fault at every step of every write, on the
// emulator's own file system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TemporaryFolder.h"
#include "logic/platform/CrashScenarios.h"
#include "platform/Win32Platform.h"

namespace {

TEST(Win32FilesCrashSafety, EveryFaultOfEveryWriteLeavesTheOldOrTheNewSchedule) {
  const TemporaryFolder folder("vantor-crash");
  const SchedulePaths paths{folder / "WATCH.sch", folder / "WATCH.tmp"};

  crash_scenarios::CheckEveryFaultOfEveryWriteAndCount<Win32Files>(paths);

  for (const std::string& path : {paths.file, paths.temporary, AppendTemporaryPath(paths.file)})
    DeleteFileA(path.c_str());
  EXPECT_EQ(folder.Contents(), std::vector<std::string>{}) << "something else was left in " << folder.Path();
}

// An append rewrites the whole file, so a file it cannot read must stay as
// it is rather than be replaced by the new line alone.
TEST(Win32FilesCrashSafety, AppendLeavesAFileItCannotReadAlone) {
  const TemporaryFolder folder("vantor-locked");
  const std::string path = folder / "Vantor.sch";
  Win32Files files;
  ASSERT_TRUE(files.Replace(path, path + ".new", "KILL * * * * * A.EXE\r\n"));
  {
    // Another program holds it open and lets no one read or write it, only
    // delete or replace it.
    HANDLE held =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(files.Append(path, "LOG * * * * * C:\\b.log\r\n"));
    CloseHandle(held);
  }
  std::string bytes;
  ASSERT_TRUE(files.Read(path, bytes));
  EXPECT_EQ(bytes, "KILL * * * * * A.EXE\r\n");
  EXPECT_FALSE(files.Exists(AppendTemporaryPath(path)));
  ASSERT_TRUE(files.Append(path, "LOG * * * * * C:\\b.log\r\n"));
  ASSERT_TRUE(files.Read(path, bytes));
  EXPECT_EQ(bytes, "KILL * * * * * A.EXE\r\nLOG * * * * * C:\\b.log\r\n");
}

}  // namespace
