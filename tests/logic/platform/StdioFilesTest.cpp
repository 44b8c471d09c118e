// The host's file access; the Win32 build has its own (tests/win32/scheduler).
#ifndef _WIN32
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "fakes/FaultyFiles.h"
#include "platform/PathName.h"
#include "platform/SystemFiles.h"
#include "scheduler/ScheduleFile.h"

namespace {

class StdioFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vantor-schedule-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    file = folder + "/WATCH.sch";
    temporary = folder + "/WATCH.tmp";
  }
  void TearDown() override {
    std::remove(file.c_str());
    std::remove(temporary.c_str());
    std::remove(folder.c_str());
  }
  void Write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string Content(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(files.Read(path, bytes)) << path;
    return bytes;
  }

  std::string folder;
  std::string file;
  std::string temporary;  // the one name every rewrite of the file goes through
  SystemFiles files;
  FakeCodePages codePages;
};

TEST_F(StdioFilesTest, AppendCreatesAndRemoveReplacesOverALeftoverTemporary) {
  std::string bytes;
  EXPECT_FALSE(files.Read(file, bytes));
  EXPECT_FALSE(files.Exists(file));
  ASSERT_TRUE(AppendScheduleLine(files, codePages, file, "LOG * * * * * a"));
  EXPECT_TRUE(files.Exists(file));
  EXPECT_TRUE(files.Exists(folder));
  ASSERT_TRUE(AppendScheduleLine(files, codePages, file, "KILL * * * * * b"));
  EXPECT_EQ(Content(file), "LOG * * * * * a\r\nKILL * * * * * b\r\n");

  Write(temporary, "left over from an earlier run");
  ASSERT_EQ(RemoveScheduleLine(files, codePages, file, "LOG * * * * * a"), LineRemoval::Removed);
  EXPECT_EQ(Content(file), "KILL * * * * * b\r\n");
  EXPECT_FALSE(files.Read(temporary, bytes));
}

// A folder where the temporary file goes: neither a removal nor an append
// can write it, and both leave the schedule as it was.
TEST_F(StdioFilesTest, AFailedTemporaryLeavesTheScheduleAlone) {
  Write(file, "A\r\n");
  ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
  EXPECT_EQ(RemoveScheduleLine(files, codePages, file, "A"), LineRemoval::NotWritten);
  EXPECT_FALSE(AppendScheduleLine(files, codePages, file, "B"));
  EXPECT_EQ(Content(file), "A\r\n");
  EXPECT_EQ(rmdir(temporary.c_str()), 0);
}

// "puts the whole new content in a temporary file beside it, flushes it and
// moves it into place in one step"
TEST_F(StdioFilesTest, AReplaceWritesFlushesAndClosesTheTemporaryBeforeItMovesIt) {
  FaultyFileSteps steps(SystemFileSteps());
  steps.Count();
  SystemFiles through(steps);
  ASSERT_TRUE(through.Replace(file, "A\r\n"));
  EXPECT_EQ(steps.StepNames(), (std::vector<std::string>{"create", "write", "flush", "close", "move"}));
  EXPECT_EQ(Content(file), "A\r\n");
}

// The scheduler reads the file again at a wake-up when its stamp changed.
TEST_F(StdioFilesTest, TheStampShowsAWriteByItsTimeOrItsSize) {
  EXPECT_EQ(files.Stamp(file), FileStamp{});
  Write(file, "LOG * * * * * a\r\n");
  const FileStamp written = files.Stamp(file);
  EXPECT_TRUE(written.exists);
  EXPECT_EQ(written.size, 17u);
  EXPECT_EQ(files.Stamp(file), written);

  auto setTime = [&](uint64_t nanoseconds) {
    const timespec times[2] = {
        {static_cast<time_t>(nanoseconds / 1000000000u), 0},
        {static_cast<time_t>(nanoseconds / 1000000000u), static_cast<long>(nanoseconds % 1000000000u)}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  };
  // Within the time a file system tells apart, the size still shows it.
  Write(file, "LOG * * * * * ab\r\n");
  setTime(written.lastWrite);
  EXPECT_NE(files.Stamp(file), written);
  // Of the same size, the time shows it.
  Write(file, "LOG * * * * * b\r\n");
  setTime(written.lastWrite + 1000000000u);
  EXPECT_NE(files.Stamp(file), written);
  EXPECT_EQ(files.Stamp(file).size, written.size);
}

// A schedule that is there but cannot be read at the moment (locked, or
// denied): a timed kill's append must not put a file of one line in its place.
struct UnreadableFiles : SystemFiles {
  bool Read(const std::string&, std::string&) const override { return false; }
};

TEST_F(StdioFilesTest, AnAppendToAScheduleThatExistsButCannotBeReadLeavesItAlone) {
  Write(file, "LOG * * * * * a\r\nKILL * * * * * b\r\n");
  UnreadableFiles unreadable;
  EXPECT_FALSE(AppendScheduleLine(unreadable, codePages, file, "#KILL 14 9 30 6 * NOTEPAD.EXE"));
  EXPECT_EQ(Content(file), "LOG * * * * * a\r\nKILL * * * * * b\r\n");
  EXPECT_FALSE(files.Exists(temporary));
}

}  // namespace
#endif
