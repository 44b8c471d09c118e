#include "scheduler/ScheduleEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/CronEditor.h"
#include "scheduler/ScheduleFile.h"

namespace {

const std::string kFile = "C:\\TOOLS\\WATCH.sch";
const std::string kMark = "\xEF\xBB\xBF";
// "Café" and "Crème" in the old code page (Windows-1252, which the fake's
// Latin-1 matches for these letters) and in UTF-8; "Кино" in UTF-8, which
// the old code page cannot hold.
const std::string kCafeOld = "Caf\xE9";
const std::string kCafeUtf8 = "Caf\xC3\xA9";
const std::string kCremeOld = "Cr\xE8me";
const std::string kCremeUtf8 = "Cr\xC3\xA8me";
const std::string kKino = "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE";

using Lines = std::vector<std::string>;

TEST(IsUtf8, TellsValidSequencesFromEveryKindOfFault) {
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "KILL * * * * * a.exe\r\n", true},
      {"two bytes", kCafeUtf8, true},
      {"three bytes", "\xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC.exe", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"the last code point", "\xF4\x8F\xBF\xBF", true},
      {"just below the surrogates", "\xED\x9F\xBF", true},
      {"just above the surrogates", "\xEE\x80\x80", true},
      {"a byte-order mark then text", kMark + kCafeUtf8, true},
      {"past ASCII runs of sixteen", std::string(31, 'a') + kCafeUtf8 + std::string(20, 'b'), true},
      {"across a boundary of sixteen", std::string(15, 'a') + "\xE8\xAE\xB0" + std::string(16, 'c'), true},
      {"the old code page", kCafeOld + ".exe", false},
      {"the old code page after a long ASCII run", std::string(40, 'a') + kCafeOld, false},
      {"overlong two bytes", "\xC0\xAF", false},
      {"overlong two bytes, highest", "\xC1\xBF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"overlong four bytes", "\xF0\x80\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"the last surrogate", "\xED\xBF\xBF", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"five bytes", "\xF8\x88\x80\x80\x80", false},
      {"0xFF", "a\xFF", false},
      {"two bytes cut at the end", "Caf\xC3", false},
      {"three bytes cut at the end", "a\xE8\xAE", false},
      {"four bytes cut at the end", "a\xF0\x9F\x98", false},
      {"a lead byte before ASCII",
       "\xC3"
       "A",
       false},
      {"a lone continuation byte", "a\x80z", false},
      {"a continuation byte first", "\xBF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.valid) << c.name;
  // Where the text ends, however the bytes beyond it go on: a Ctrl-Z cuts it.
  EXPECT_FALSE(IsUtf8(std::string_view(kCafeUtf8).substr(0, 4))) << "cut by the end of the text";
}

TEST(ScheduleEncodingOf, UnconvertedUnlessTheProgramIsInUtf8AndTheTextIsNot) {
  const struct {
    const char* name;
    bool programUtf8;
    std::string bytes;
    ScheduleEncoding encoding;
  } cases[] = {
      {"ASCII", true, "KILL * * * * * a.exe\r\n", ScheduleEncoding::kUtf8},
      {"no file", true, "", ScheduleEncoding::kUtf8},
      {"UTF-8", true, "KILL * * * * * " + kCafeUtf8, ScheduleEncoding::kUtf8},
      {"UTF-8 behind a mark", true, kMark + "KILL * * * * * " + kCafeUtf8, ScheduleEncoding::kUtf8},
      {"the old code page", true, "KILL * * * * * " + kCafeOld, ScheduleEncoding::kOldCodePage},
      {"the old code page behind a mark", true, kMark + kCafeOld, ScheduleEncoding::kOldCodePage},
      {"other bytes after a Ctrl-Z, which no reader sees", true, "KILL * * * * * a\r\n\x1A" + kCafeOld,
       ScheduleEncoding::kUtf8},
      {"the program not in UTF-8", false, "KILL * * * * * " + kCafeOld, ScheduleEncoding::kAsItIs},
      {"the program not in UTF-8, UTF-8 text", false, kCafeUtf8, ScheduleEncoding::kAsItIs},
  };
  for (const auto& c : cases) {
    FakeCodePages codePages;
    codePages.utf8 = c.programUtf8;
    EXPECT_EQ(ScheduleEncodingOf(c.bytes, codePages), c.encoding) << c.name;
  }
}

// The editor and the file's writers on a file in the old code page: the
// lines read converted, a line written in it, every other byte kept.
class ScheduleFileEncodingTest : public testing::Test {
 protected:
  std::string& File() { return files.files[kFile]; }
  EditorList Open(const std::string& bytes, int selected) {
    File() = bytes;
    EditorList list = LoadEditorList(files, codePages, kFile);
    list.selected = selected;
    return list;
  }
  static CronFields Run(const std::string& program) {
    CronFields fields;
    fields.action = 1;  // Start
    fields.hours = "8";
    fields.minutes = "30";
    fields.program = program;
    return fields;
  }
  MemoryFiles files;
  FakeCodePages codePages;
};

TEST_F(ScheduleFileEncodingTest, TheEditorListsTheLinesConverted) {
  files.files[kFile] =
      "KILL * * * * * " + kCafeOld + ".exe\r\n&LOG * * * * * h\xE9.log\r\n\r\nRUN 0 * 8 0 * * " + kCremeOld + ".exe";
  EXPECT_EQ(LoadEditorList(files, codePages, kFile).lines,
            (Lines{"KILL * * * * * " + kCafeUtf8 + ".exe", "RUN 0 * 8 0 * * " + kCremeUtf8 + ".exe"}));
}

// The other lines hold a byte the old code page reads as "?" (as a double-byte
// code page reads a byte it has no character for), a hidden line, line ends
// of every kind and bytes after a Ctrl-Z: converted there and back, or
// rewritten, they would change.
const std::string kOtherLines = "KILL * * * * * " + kCafeOld + ".exe\n&LOG * * * * * C:\\h\x81.log\r";
const std::string kTail = "\r\n\x1A\xE9 after";

TEST_F(ScheduleFileEncodingTest, SaveAndDeleteInTheOldCodePageChangeOnlyTheirLine) {
  EditorList list = Open(kOtherLines + "RUN 0 * 8 30 * * C:\\a.exe" + kTail, 1);
  ASSERT_EQ(list.lines[1], "RUN 0 * 8 30 * * C:\\a.exe");
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, Run("C:\\" + kCremeUtf8 + ".exe"), list), EditorChange::Written);
  EXPECT_EQ(File(), kOtherLines + "RUN 0 * 8 30 * * C:\\" + kCremeOld + ".exe" + kTail);
  EXPECT_EQ(list.lines, (Lines{"KILL * * * * * " + kCafeUtf8 + ".exe", "RUN 0 * 8 30 * * C:\\" + kCremeUtf8 + ".exe"}));
  EXPECT_EQ(list.selected, 1);

  ASSERT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::Written);
  EXPECT_EQ(File(), kOtherLines + "\x1A\xE9 after");

  list = Open(kOtherLines + "RUN 0 * 8 30 * * C:\\a.exe" + kTail, 0);  // the line named in the old code page
  ASSERT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::Written);
  EXPECT_EQ(File(), "&LOG * * * * * C:\\h\x81.log\rRUN 0 * 8 30 * * C:\\a.exe" + kTail);
}

TEST_F(ScheduleFileEncodingTest, TheTimedKillAndTheOneShotRemovalWriteInTheOldCodePage) {
  File() = kOtherLines + "\n";
  ASSERT_TRUE(AppendScheduleLine(files, codePages, kFile, "#KILL 14 9 30 6 * " + kCremeUtf8 + ".exe"));
  EXPECT_EQ(File(), kOtherLines + "\n#KILL 14 9 30 6 * " + kCremeOld + ".exe\r\n");

  // The dispatcher hands back the line as it read it, converted.
  ASSERT_EQ(RemoveScheduleLine(files, codePages, kFile, "KILL * * * * * " + kCafeUtf8 + ".exe"), LineRemoval::Removed);
  EXPECT_EQ(File(), "&LOG * * * * * C:\\h\x81.log\r\n#KILL 14 9 30 6 * " + kCremeOld + ".exe\r\n");
}

// The guide: a line with letters the old code page lacks makes the whole
// file UTF-8 with a byte-order mark, read as UTF-8 from then on.
TEST_F(ScheduleFileEncodingTest, ALineTheOldCodePageCannotHoldTurnsTheFileToUtf8WithAMark) {
  const std::string before = "KILL * * * * * " + kCafeOld + ".exe\r\nRUN 0 * 8 30 * * C:\\a.exe\r\n";
  const std::string converted = "KILL * * * * * " + kCafeUtf8 + ".exe\r\n";
  EditorList list = Open(before, 1);
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, Run("C:\\" + kKino + ".exe"), list), EditorChange::Written);
  EXPECT_EQ(File(), kMark + converted + "RUN 0 * 8 30 * * C:\\" + kKino + ".exe\r\n");
  EXPECT_EQ(ScheduleEncodingOf(File(), codePages), ScheduleEncoding::kUtf8);

  File() = before;
  ASSERT_TRUE(AppendScheduleLine(files, codePages, kFile, "#KILL 14 9 30 6 * " + kKino + ".exe"));
  EXPECT_EQ(File(), kMark + converted + "RUN 0 * 8 30 * * C:\\a.exe\r\n#KILL 14 9 30 6 * " + kKino + ".exe\r\n");
}

// An old-code-page file whose one line that was not UTF-8 goes, while
// another reads as UTF-8 beyond ASCII ("Ã©" in the old code page is the
// UTF-8 of "é"), would change meaning if left as it is.
TEST_F(ScheduleFileEncodingTest, WhatIsLeftOfAnOldCodePageFileKeepsItsMeaningWhenItWouldReadAsUtf8) {
  const std::string kept = "KILL * * * * * \xC3\xA9.exe\r\n";
  const std::string keptAsUtf8 = kMark + "KILL * * * * * \xC3\x83\xC2\xA9.exe\r\n";
  EditorList list = Open(kept + "KILL * * * * * " + kCafeOld + ".exe\r\n", 1);
  ASSERT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::Written);
  EXPECT_EQ(File(), keptAsUtf8);

  File() = kept + "#KILL 14 9 30 6 * " + kCafeOld + ".exe\r\n";
  ASSERT_EQ(RemoveScheduleLine(files, codePages, kFile, "#KILL 14 9 30 6 * " + kCafeUtf8 + ".exe"),
            LineRemoval::Removed);
  EXPECT_EQ(File(), keptAsUtf8);
}

TEST_F(ScheduleFileEncodingTest, AnAsciiOrUtf8FileChangesOnlyByTheLineInUtf8) {
  const struct {
    const char* name;
    std::string before;
    bool programUtf8;
  } cases[] = {
      {"ASCII", "LOG * * * * * a.log\n&KILL * * * * * b.exe\r\rRUN 0 * 8 30 * * C:\\a.exe\r\n\x1A tail", true},
      {"UTF-8 behind a mark",
       kMark + "KILL * * * * * \xE8\xAE\xB0.exe\n&KILL * * * * * " + kKino +
           ".exe\r\rRUN 0 * 8 30 * * C:\\a.exe\r\n\x1A tail",
       true},
      {"the program not in UTF-8",
       "KILL * * * * * " + kCafeOld + ".exe\n&KILL * * * * * b\x81.exe\r\rRUN 0 * 8 30 * * C:\\a.exe\r\n\x1A tail",
       false},
  };
  for (const auto& c : cases) {
    codePages.utf8 = c.programUtf8;
    const std::string program = c.programUtf8 ? "C:\\" + kKino + ".exe" : "C:\\" + kCremeOld + ".exe";
    std::string after = c.before;
    const std::string old = "RUN 0 * 8 30 * * C:\\a.exe";
    after.replace(after.find(old), old.size(), "RUN 0 * 8 30 * * " + program);
    EditorList list = Open(c.before, 1);
    ASSERT_EQ(SaveEditorLine(files, codePages, kFile, Run(program), list), EditorChange::Written) << c.name;
    EXPECT_EQ(File(), after) << c.name;

    File() = c.before;
    ASSERT_TRUE(AppendScheduleLine(files, codePages, kFile, "#KILL 14 9 30 6 * " + program)) << c.name;
    EXPECT_EQ(File(), c.before.substr(0, c.before.find('\x1A')) + "#KILL 14 9 30 6 * " + program + "\r\n\x1A tail")
        << c.name;
  }
}

}  // namespace
