#include "scheduler/DueLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlatform.h"

namespace {

TEST(ParseDueLine, ReadsMarkerActionShowModeTargetAndProgram) {
  const struct {
    std::string line;
    bool oneShot;
    char action;
    int showCommand;
    std::string target, program, parameters;
  } cases[] = {
      {"#KILL 14 9 30 6 * NOTEPAD.EXE", true, 'K', 0, "NOTEPAD.EXE", "", ""},
      {"KILL * * * * * C:\\WINDOWS\\NOTEPAD.EXE  \t", false, 'K', 0, "C:\\WINDOWS\\NOTEPAD.EXE", "", ""},
      {"kill * * * * * notepad.exe", false, 'K', 0, "notepad.exe", "", ""},  // small letters
      {"HIDE * * * * *   My Program.exe ", false, 'H', 0, "My Program.exe", "", ""},
      {"Show * * * * * a.exe", false, 'S', 0, "a.exe", "", ""},
      {"LOG * * * * * C:\\My Logs\\a b.log", false, 'L', 0, "C:\\My Logs\\a b.log", "", ""},
      {"RUN 0 * 8 30 * 2,3,4,5,6 notepad.exe c:\\readme.txt", false, 'R', 5, "notepad.exe c:\\readme.txt",
       "notepad.exe ", "c:\\readme.txt"},
      {"RUN 1 * * * * * notepad.exe  \t c:\\readme.txt", false, 'R', 8, "notepad.exe  \t c:\\readme.txt",
       "notepad.exe ", "c:\\readme.txt"},
      {"RUN 7 * * * * * \"C:\\Program Files\\a.exe\" -x", false, 'R', 7, "\"C:\\Program Files\\a.exe\" -x",
       "\"C:\\Program Files\\a.exe\" -x", ""},
      {"run 2 * * * * * calc.exe", false, 'R', 0, "calc.exe", "calc.exe", ""},  // the number read all the same
      {"#RUN 3 * * * * *", true, 'R', 3, "", "", ""},
      {"&KILL * * * * * HIDDEN.EXE", false, 'K', 0, "HIDDEN.EXE", "", ""},  // a hidden line runs like a plain one
      {"&RUN 2 * * * * * calc.exe -x", false, 'R', 0, "calc.exe -x", "calc.exe ", "-x"},
      {"XKILL * * * * * a.exe", false, 'X', 0, "a.exe", "", ""},
      // Tabs separate as blanks do, also the program from its parameters.
      {"#KILL\t14\t9 \t30\t6\t*\tNOTEPAD.EXE\t", true, 'K', 0, "NOTEPAD.EXE", "", ""},
      {"RUN\t1\t*\t*\t*\t*\t*\tnotepad.exe\tc:\\readme.txt", false, 'R', 8, "notepad.exe\tc:\\readme.txt",
       "notepad.exe ", "c:\\readme.txt"},
      {"#", true, 0, 0, "", "", ""},
      {"", false, 0, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    const DueLine due = ParseDueLine(c.line);
    EXPECT_EQ(due.oneShot, c.oneShot) << c.line;
    EXPECT_EQ(due.action, c.action) << c.line;
    EXPECT_EQ(due.showCommand, c.showCommand) << c.line;
    EXPECT_EQ(due.target, c.target) << c.line;
    EXPECT_EQ(due.program, c.program) << c.line;
    EXPECT_EQ(due.parameters, c.parameters) << c.line;
  }
}

// Modes 0, 1, 2 and 4 are translated, for example 1 to 8; the others tried here come back
// unchanged, even 99.
TEST(ShowCommandFor, TheShellsCommandForEachShowMode) {
  const struct {
    int32_t mode;
    int command;
  } cases[] = {{0, 5}, {1, 8}, {2, 0}, {3, 3}, {4, 6}, {5, 5}, {7, 7}, {99, 99}};
  for (const auto& c : cases) EXPECT_EQ(ShowCommandFor(c.mode), c.command) << c.mode;
}

// The folder is cut off before comparing, and a drive colon ends it as a backslash does, so
// "C:calc.exe" looks for "calc.exe" and finds row 2. A target that ends in a backslash leaves no
// name and gives -1.
TEST(FindTargetRow, TheFirstWholeCaptionThatEqualsTheFileNameIgnoringCase) {
  const std::vector<std::string> captions = {"SYSTEM", "NOTEPAD.EXE", "CALC.EXE", "NOTEPAD.EXE", "NOTEPAD.EXE.BAK"};
  const struct {
    std::string target;
    int row;
  } cases[] = {
      {"C:\\WINDOWS\\NOTEPAD.EXE", 1},
      {"notepad.exe", 1},  // of two the first in list order
      {"C:calc.exe", 2},
      {"NOTEPAD", -1},  // no partial match
      {"OTEPAD.EXE", -1},
      {"notepad.exe.bak", 4},
      {"C:\\WINDOWS\\", -1},
      {"", -1},
  };
  FakeCollation collation;
  for (const auto& c : cases) EXPECT_EQ(FindTargetRow(captions, c.target, collation), c.row) << c.target;
}

TEST(WriteLogEntry, TheFirstEntryToANewFileWritesTheHeaderTheNextOnlyTheEntry) {
  MemoryFiles files;
  FakeDateTimeFormat format;
  const LocalMoment now{{2024, 6, 14, 6}, At(10, 5, 9)};
  ASSERT_TRUE(WriteLogEntry(files, "C:\\a.log", "HOST", "alice", now, format, {"SYSTEM", "NOTEPAD.EXE"}));
  // Ends with a blank line, so the next entry can follow directly, as the second write below
  // shows.
  const std::string entry =
      "User Name: alice\r\n"
      "\r\n"
      "date 2024-6-14 time 10:5:9\r\n"
      "SYSTEM\r\n"
      "NOTEPAD.EXE\r\n"
      "\r\n";
  EXPECT_EQ(files.files["C:\\a.log"], "Computer Name: HOST\r\n\r\n" + entry);

  ASSERT_TRUE(WriteLogEntry(files, "C:\\a.log", "HOST", "alice", now, format, {"SYSTEM", "NOTEPAD.EXE"}));
  EXPECT_EQ(files.files["C:\\a.log"], "Computer Name: HOST\r\n\r\n" + entry + entry);

  files.failWrites = true;
  EXPECT_FALSE(WriteLogEntry(files, "C:\\b.log", "HOST", "alice", now, format, {}));
  // Looks the name up with count, because operator[] would itself create the file.
  EXPECT_EQ(files.files.count("C:\\b.log"), 0u);
}

}  // namespace
