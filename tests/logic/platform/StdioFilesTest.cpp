// The host's file access; the Win32 build has its own (tests/win32/scheduler).
#ifndef _WIN32
#include "platform/StdioFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
