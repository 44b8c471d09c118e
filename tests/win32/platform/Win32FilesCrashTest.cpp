// The Win32 files with a fault at every step of every write, on the
// emulator's own file system.
#include <gtest/gtest.h>

#include <string>

#include "logic/platform/CrashScenarios.h"
#include <windows.h>

#include "platform/PathName.h"
#include "platform/SystemFiles.h"

namespace {

TEST(Win32FilesCrashSafety, EveryFaultOfEveryWriteLeavesTheOldOrTheNewSchedule) {
  std::string folder(MAX_PATH + 1, '\0');
  folder.resize(GetTempPathA(static_cast<DWORD>(folder.size()), &folder[0]));
  ASSERT_FALSE(folder.empty());
  folder += "vantor-crash-" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
  const std::string file = folder + "\\WATCH.sch";

  crash_scenarios::CheckEveryFaultOfEveryWriteAndCount(file);

  for (const std::string& path : {file, TemporaryFileName(file)}) DeleteFileA(path.c_str());
  EXPECT_TRUE(RemoveDirectoryA(folder.c_str())) << "something else was left in " << folder;
}

// An append rewrites the whole file, so a file it cannot read must stay as
// it is rather than be replaced by the new line alone.
TEST(Win32FilesCrashSafety, AppendLeavesAFileItCannotReadAlone) {
  std::string folder(MAX_PATH + 1, '\0');
  folder.resize(GetTempPathA(static_cast<DWORD>(folder.size()), &folder[0]));
  const std::string path = folder + "vantor-locked-" + std::to_string(GetCurrentProcessId()) + ".sch";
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
  DeleteFileA(path.c_str());
}

}  // namespace
