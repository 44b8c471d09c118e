#include "scheduler/ScheduleFile.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/FakePlatform.h"

namespace {

const std::string kFile = "C:\\TOOLS\\WATCH.sch";
const std::string kTemporary = "C:\\TOOLS\\WATCH.tmp";

class ScheduleFileTest : public testing::Test {
 protected:
  std::string& File() { return files.files[kFile]; }
  bool Exists() const { return files.files.count(kFile) != 0; }
  MemoryFiles files;
  FakeCodePages codePages;
};

TEST_F(ScheduleFileTest, AppendCreatesAnAbsentFileWithExactlyThatLine) {
  EXPECT_TRUE(AppendScheduleLine(files, codePages, kFile, "#KILL 14 9 30 6 * NOTEPAD.EXE"));
  EXPECT_EQ(File(), "#KILL 14 9 30 6 * NOTEPAD.EXE\r\n");
  EXPECT_TRUE(AppendScheduleLine(files, codePages, kFile, " raw\tline "));
  EXPECT_EQ(File(), "#KILL 14 9 30 6 * NOTEPAD.EXE\r\n raw\tline \r\n");
}

TEST_F(ScheduleFileTest, AppendEndsAnUnendedLastLineAndStaysBeforeCtrlZ) {
  const struct {
    std::string before, after;
  } cases[] = {
      {"", "NEW\r\n"},
      {"A", "A\r\nNEW\r\n"},
      {"A\n", "A\nNEW\r\n"},
      {"A\r\n\x1A", "A\r\nNEW\r\n\x1A"},
      {"A\x1A junk", "A\r\nNEW\r\n\x1A junk"},
      // A byte-order mark stays first and is no unended line.
      {"\xEF\xBB\xBF", "\xEF\xBB\xBFNEW\r\n"},
      {"\xEF\xBB\xBF"
       "A",
       "\xEF\xBB\xBF"
       "A\r\nNEW\r\n"},
  };
  for (const auto& c : cases) {
    File() = c.before;
    EXPECT_TRUE(AppendScheduleLine(files, codePages, kFile, "NEW"));
    EXPECT_EQ(File(), c.after) << testing::PrintToString(c.before);
  }
}

TEST_F(ScheduleFileTest, RemoveDropsEveryCopyAndKeepsTheOthersInOrder) {
  File() =
      "#KILL 14 9 30 6 * NOTEPAD.EXE\r\n"
      "RUN 0 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE\r\n"
      "#kill 14 9 30 6 * notepad.exe\r\n"
      "#KILL 14 9 30 6 * NOTEPAD.EXE\r\n"
      "#KILL 14 9 30 6 * NOTEPAD.EXE \n"
      "&LOG * * 0 * * C:\\hidden.log";
  EXPECT_EQ(RemoveScheduleLine(files, codePages, kFile, "#KILL 14 9 30 6 * NOTEPAD.EXE"), LineRemoval::Removed);
  EXPECT_EQ(File(),
            "RUN 0 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE\r\n"
            "#kill 14 9 30 6 * notepad.exe\r\n"
            "#KILL 14 9 30 6 * NOTEPAD.EXE \r\n"
            "&LOG * * 0 * * C:\\hidden.log\r\n");
  EXPECT_EQ(files.files.count(kTemporary), 0u);
}

TEST_F(ScheduleFileTest, RemoveKeepsWhatFollowsCtrlZ) {
  File() =
      "A\r\nB\r\n\x1A"
      "B\r\n";
  EXPECT_EQ(RemoveScheduleLine(files, codePages, kFile, "B"), LineRemoval::Removed);
  EXPECT_EQ(File(),
            "A\r\n\x1A"
            "B\r\n");
}

TEST_F(ScheduleFileTest, ARemovalKeepsTheByteOrderMarkAtTheStart) {
  const std::string mark = "\xEF\xBB\xBF";
  File() = mark + "A\r\nB\r\n" + mark + "A\r\n";
  EXPECT_EQ(RemoveScheduleLine(files, codePages, kFile, "A"), LineRemoval::Removed);
  EXPECT_EQ(File(), mark + "B\r\n" + mark + "A\r\n");  // the first line went, the mark stayed
}

// A line whose first bytes are those of a mark is read whole only after a
// mark of its own: one comes first whenever such a line begins the file.
TEST_F(ScheduleFileTest, ALineThatBeginsWithTheBytesOfAMarkKeepsThemWhenItComesFirst) {
  const std::string mark = "\xEF\xBB\xBF";
  File() = "A\r\n" + mark + "B\r\n";
  EXPECT_EQ(RemoveScheduleLine(files, codePages, kFile, "A"), LineRemoval::Removed);
  EXPECT_EQ(File(), mark + mark + "B\r\n");
  File() = "";
  EXPECT_TRUE(AppendScheduleLine(files, codePages, kFile, mark + "D"));
  EXPECT_EQ(File(), mark + mark + "D\r\n");
  files.files.clear();
  EXPECT_TRUE(AppendScheduleLine(files, codePages, kFile, mark + "D"));
  EXPECT_EQ(File(), mark + mark + "D\r\n");
  EXPECT_TRUE(AppendScheduleLine(files, codePages, kFile, "E"));
  EXPECT_EQ(File(), mark + mark + "D\r\nE\r\n");
}

TEST_F(ScheduleFileTest, RemoveLeavesAFileWithoutTheLineUntouched) {
  File() = "A\nB";  // not rewritten, so its line ends stay as they are
  EXPECT_EQ(RemoveScheduleLine(files, codePages, kFile, "C"), LineRemoval::NotThere);
  EXPECT_EQ(File(), "A\nB");
  EXPECT_EQ(files.replaced, 0);
}

TEST_F(ScheduleFileTest, RemoveOnAnAbsentFileCreatesNothing) {
  EXPECT_EQ(RemoveScheduleLine(files, codePages, kFile, "A"), LineRemoval::NotThere);
  EXPECT_TRUE(files.files.empty());
}

TEST_F(ScheduleFileTest, FailedWritesLeaveTheScheduleAsItWas) {
  File() = "A\r\nB\x1A";
  files.failWrites = true;
  EXPECT_EQ(RemoveScheduleLine(files, codePages, kFile, "A"), LineRemoval::NotWritten);
  EXPECT_FALSE(AppendScheduleLine(files, codePages, kFile, "C"));
  EXPECT_EQ(File(), "A\r\nB\x1A");
}

}  // namespace
