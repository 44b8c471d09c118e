// The Win32 files with a fault at every step of every write, on the
// emulator's own file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TemporaryFolder.h"
#include "logic/platform/CrashScenarios.h"
#include "platform/PathName.h"
#include "platform/SystemFiles.h"

namespace {

TEST(Win32FilesCrashSafety, EveryFaultOfEveryWriteLeavesTheOldOrTheNewSchedule) {
  const TemporaryFolder folder("vantor-crash");
  const std::string file = folder / "WATCH.sch";

  crash_scenarios::CheckEveryFaultOfEveryWriteAndCount(file);

  for (const std::string& path : {file, TemporaryFileName(file)}) DeleteFileA(path.c_str());
  EXPECT_EQ(folder.Contents(), std::vector<std::string>{}) << "something else was left in " << folder.Path();
}

// An append rewrites the whole file, so a file it cannot read must stay as
// it is rather than be replaced by the new line alone.
TEST(Win32FilesCrashSafety, AppendLeavesAFileItCannotReadAlone) {
  const TemporaryFolder folder("vantor-locked");
  const std::string path = folder / "Vantor.sch";
  SystemFiles files;
  ASSERT_TRUE(files.Replace(path, "KILL * * * * * A.EXE\r\n"));
  {
    // Another program holds it open and lets no one read or write it, only
    // delete or replace it.
    HANDLE held =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(files.AppendByRewriting(path, "LOG * * * * * C:\\b.log\r\n"));
    CloseHandle(held);
  }
  std::string bytes;
  ASSERT_TRUE(files.Read(path, bytes));
  EXPECT_EQ(bytes, "KILL * * * * * A.EXE\r\n");
  EXPECT_FALSE(files.Exists(TemporaryFileName(path)));
  ASSERT_TRUE(files.AppendByRewriting(path, "LOG * * * * * C:\\b.log\r\n"));
  ASSERT_TRUE(files.Read(path, bytes));
  EXPECT_EQ(bytes, "KILL * * * * * A.EXE\r\nLOG * * * * * C:\\b.log\r\n");
}

}  // namespace
