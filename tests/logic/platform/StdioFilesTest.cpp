// The host's file access; the Win32 build has its own (tests/win32/scheduler).
#ifndef _WIN32
#include "platform/StdioFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/FaultyFiles.h"
#include "scheduler/ScheduleFile.h"

namespace {

class StdioFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vantor-schedule-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    paths = {folder + "/WATCH.sch", folder + "/WATCH.tmp"};
  }
  void TearDown() override {
    std::remove(paths.file.c_str());
    std::remove(paths.temporary.c_str());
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
  SchedulePaths paths;
  StdioFiles files;
};

TEST_F(StdioFilesTest, AppendCreatesAndRemoveReplacesOverALeftoverTemporary) {
  std::string bytes;
  EXPECT_FALSE(files.Read(paths.file, bytes));
  EXPECT_FALSE(files.Exists(paths.file));
  ASSERT_TRUE(AppendScheduleLine(files, paths, "LOG * * * * * a"));
  EXPECT_TRUE(files.Exists(paths.file));
  EXPECT_TRUE(files.Exists(folder));
  ASSERT_TRUE(AppendScheduleLine(files, paths, "KILL * * * * * b"));
  EXPECT_EQ(Content(paths.file), "LOG * * * * * a\r\nKILL * * * * * b\r\n");

  Write(paths.temporary, "left over from an earlier run");
  ASSERT_TRUE(RemoveScheduleLine(files, paths, "LOG * * * * * a"));
  EXPECT_EQ(Content(paths.file), "KILL * * * * * b\r\n");
  EXPECT_FALSE(files.Read(paths.temporary, bytes));
}

TEST_F(StdioFilesTest, AFailedTemporaryLeavesTheScheduleAlone) {
  Write(paths.file, "A\r\n");
  SchedulePaths unwritable{paths.file, folder + "/missing/WATCH.tmp"};
  EXPECT_FALSE(RemoveScheduleLine(files, unwritable, "A"));
  EXPECT_EQ(Content(paths.file), "A\r\n");
}

// "puts the whole new content in a temporary file beside it, flushes it and
// moves it into place in one step"
TEST_F(StdioFilesTest, AReplaceWritesFlushesAndClosesTheTemporaryBeforeItMovesIt) {
  FaultyFileSteps steps(SystemFileSteps());
  steps.Count();
  StdioFiles through(steps);
  ASSERT_TRUE(through.Replace(paths.file, paths.temporary, "A\r\n"));
  EXPECT_EQ(steps.StepNames(), (std::vector<std::string>{"create", "write", "flush", "close", "move"}));
  EXPECT_EQ(Content(paths.file), "A\r\n");
}

// The scheduler reads the file again at a wake-up when its stamp changed.
TEST_F(StdioFilesTest, TheStampShowsAWriteByItsTimeOrItsSize) {
  EXPECT_EQ(files.Stamp(paths.file), FileStamp{});
  Write(paths.file, "LOG * * * * * a\r\n");
  const FileStamp written = files.Stamp(paths.file);
  EXPECT_TRUE(written.exists);
  EXPECT_EQ(written.size, 17u);
  EXPECT_EQ(files.Stamp(paths.file), written);

  auto setTime = [&](uint64_t nanoseconds) {
    const timespec times[2] = {
        {static_cast<time_t>(nanoseconds / 1000000000u), 0},
        {static_cast<time_t>(nanoseconds / 1000000000u), static_cast<long>(nanoseconds % 1000000000u)}};
    ASSERT_EQ(utimensat(AT_FDCWD, paths.file.c_str(), times, 0), 0);
  };
  // Within the time a file system tells apart, the size still shows it.
  Write(paths.file, "LOG * * * * * ab\r\n");
  setTime(written.lastWrite);
  EXPECT_NE(files.Stamp(paths.file), written);
  // Of the same size, the time shows it.
  Write(paths.file, "LOG * * * * * b\r\n");
  setTime(written.lastWrite + 1000000000u);
  EXPECT_NE(files.Stamp(paths.file), written);
  EXPECT_EQ(files.Stamp(paths.file).size, written.size);
}

// A schedule that is there but cannot be read at the moment (locked, or
// denied): a timed kill's append must not put a file of one line in its place.
struct UnreadableFiles : StdioFiles {
  bool Read(const std::string&, std::string&) const override { return false; }
};

TEST_F(StdioFilesTest, AnAppendToAScheduleThatExistsButCannotBeReadLeavesItAlone) {
  Write(paths.file, "LOG * * * * * a\r\nKILL * * * * * b\r\n");
  UnreadableFiles unreadable;
  EXPECT_FALSE(AppendScheduleLine(unreadable, paths, "#KILL 14 9 30 6 * NOTEPAD.EXE"));
  EXPECT_EQ(Content(paths.file), "LOG * * * * * a\r\nKILL * * * * * b\r\n");
  EXPECT_FALSE(files.Exists(AppendTemporaryPath(paths.file)));
}

TEST_F(StdioFilesTest, ReadPiecesHandsOutTheWholeContentInOrder) {
  std::string pieces;
  EXPECT_FALSE(files.ReadPieces(paths.file, [&pieces](std::string_view piece) { pieces.append(piece); }));
  EXPECT_EQ(pieces, "");

  std::string bytes;
  for (int i = 0; bytes.size() < 300 * 1000; ++i) bytes += "LOG * * * * * C:\\" + std::to_string(i) + ".log\r\n";
  Write(paths.file, bytes);
  int count = 0;
  EXPECT_TRUE(files.ReadPieces(paths.file, [&](std::string_view piece) {
    pieces.append(piece);
    ++count;
  }));
  EXPECT_EQ(pieces, bytes);
  EXPECT_GT(count, 1);  // more than one piece, so that a line is cut somewhere
}

}  // namespace
#endif
