/*
 * Checks where the full name of a process comes from: the snapshot text itself if it has a folder,
 * otherwise the path the system tells, with the snapshot text as the last resort.
 * FakeProcessImages plays the system and records each question. The FullNames object lives through
 * a whole test, so what one Refresh learned shows in how few questions the next one adds.
 */
#include "monitor/FullName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A forward slash alone does not make a folder, while the colon in "C:notepad.exe" does, even
// without a backslash.
TEST(HasFolder, ABackslashOrAColon) {
  const struct {
    const char* exeFile;
    bool folder;
  } cases[] = {{"notepad.exe", false},    {"C:\\WINDOWS\\notepad.exe", true}, {"\\??\\C:\\x.exe", true},
               {"C:notepad.exe", true},   {"[System Process]", false},        {"", false},
               {"dir/notepad.exe", false}};
  for (const auto& c : cases) EXPECT_EQ(HasFolder(c.exeFile), c.folder) << c.exeFile;
}

// Processes by identifier; one that is missing cannot be opened. Counts
// what is asked, as each question opens the process.
struct FakeProcessImages : ProcessImages {
  // The creation time tells two processes under one identifier apart. An empty path means the
  // process opens but does not give its path.
  struct Process {
    uint64_t created;
    std::optional<std::string> path;
  };
  std::map<uint32_t, Process> running;
  // Mutable because the questions are const in the interface, yet each must be recorded.
  mutable std::vector<uint32_t> pathsAsked;
  mutable int timesAsked = 0;

  std::optional<uint64_t> CreationTime(uint32_t processId) const override {
    ++timesAsked;
    auto found = running.find(processId);
    if (found == running.end()) return std::nullopt;
    return found->second.created;
  }
  std::optional<std::string> ImagePath(uint32_t processId) const override {
    pathsAsked.push_back(processId);
    auto found = running.find(processId);
    if (found == running.end()) return std::nullopt;
    return found->second.path;
  }
};

class FullNamesTest : public ::testing::Test {
 protected:
  // One refresh: the full name of each entry, in turn.
  std::vector<std::string> Refresh(const std::vector<std::pair<uint32_t, std::string>>& snapshot) {
    std::vector<std::string> names;
    for (const auto& entry : snapshot) names.push_back(fullNames.FullName(entry.first, entry.second));
    // Has to come after the whole snapshot was asked for: an entry not named in this pass is
    // dropped, and its process is opened again when it returns.
    fullNames.ForgetUnseen();
    return names;
  }
  // Declared before fullNames, which is built from it; members are constructed in the order of
  // declaration.
  FakeProcessImages system;
  FullNames fullNames{system};
};

TEST_F(FullNamesTest, EachProcessIsOpenedOnce) {
  system.running = {{8, {100, "C:\\APPS\\EDIT.EXE"}}, {12, {200, "C:\\TOOLS\\CALC.EXE"}}};
  const std::vector<std::string> expected = {"C:\\APPS\\EDIT.EXE", "C:\\TOOLS\\CALC.EXE"};
  EXPECT_EQ(Refresh({{8, "edit.exe"}, {12, "calc.exe"}}), expected);
  EXPECT_EQ(Refresh({{8, "edit.exe"}, {12, "calc.exe"}}), expected);
  // The reversed order shows that names are remembered by identifier, not by position in the
  // snapshot.
  EXPECT_EQ(Refresh({{12, "calc.exe"}, {8, "edit.exe"}}), (std::vector<std::string>{expected[1], expected[0]}));
  EXPECT_EQ(system.pathsAsked, (std::vector<uint32_t>{8, 12}));
  EXPECT_EQ(system.timesAsked, 2) << "no process is opened again while it runs under its text";
}

TEST_F(FullNamesTest, AnIdentifierThatComesWithAnotherTextIsAskedAgain) {
  system.running = {{8, {100, "C:\\APPS\\EDIT.EXE"}}};
  EXPECT_EQ(Refresh({{8, "edit.exe"}}), std::vector<std::string>{"C:\\APPS\\EDIT.EXE"});
  // Ended, and another program started under its identifier between two refreshes.
  system.running = {{8, {300, "D:\\OTHER\\CALC.EXE"}}};
  EXPECT_EQ(Refresh({{8, "calc.exe"}}), std::vector<std::string>{"D:\\OTHER\\CALC.EXE"});
  // The same process under another text (the creation time says so) keeps its path.
  EXPECT_EQ(Refresh({{8, "CALC.EXE"}}), std::vector<std::string>{"D:\\OTHER\\CALC.EXE"});
  EXPECT_EQ(system.pathsAsked, (std::vector<uint32_t>{8, 8}));
  // Each of the three refreshes brings a text that differs from the last, if only in case, so each
  // asks for the creation time. The third finds 300 again and therefore does not ask for the path.
  EXPECT_EQ(system.timesAsked, 3);
}

TEST_F(FullNamesTest, AProcessGoneFromASnapshotIsForgotten) {
  system.running = {{8, {100, "C:\\APPS\\EDIT.EXE"}}, {12, {200, "C:\\TOOLS\\CALC.EXE"}}};
  Refresh({{8, "edit.exe"}, {12, "calc.exe"}});
  Refresh({{8, "edit.exe"}});
  Refresh({{8, "edit.exe"}, {12, "calc.exe"}});
  // 12 is absent from the second refresh and so is asked for anew in the third; 8 was in all three
  // and is asked for once.
  EXPECT_EQ(system.pathsAsked, (std::vector<uint32_t>{8, 12, 12}));
}

TEST_F(FullNamesTest, TheSnapshotTextWhenNoPathCanBeHad) {
  // 4 cannot be opened (gone, or refused); 9 opens but does not tell its path.
  system.running = {{9, {100, std::nullopt}}};
  const std::vector<std::string> snapshot = {"gone.exe", "quiet.exe"};
  EXPECT_EQ(Refresh({{4, "gone.exe"}, {9, "quiet.exe"}}), snapshot);
  EXPECT_EQ(Refresh({{4, "gone.exe"}, {9, "quiet.exe"}}), snapshot);
  // 4 is missing from the list because its creation time could not be had, and the path is not
  // asked for after that.
  EXPECT_EQ(system.pathsAsked, std::vector<uint32_t>{9}) << "a process that did not tell is not asked again";
  EXPECT_EQ(system.timesAsked, 2) << "nor one that could not be opened";
}

TEST_F(FullNamesTest, ATextWithAFolderIsTheFullNameAsItIs) {
  // The running process has a different path from the text, so a lookup would show in the name as
  // well as in the counts.
  system.running = {{8, {100, "C:\\ELSEWHERE\\EDIT.EXE"}}};
  EXPECT_EQ(Refresh({{8, "C:\\APPS\\EDIT.EXE"}}), std::vector<std::string>{"C:\\APPS\\EDIT.EXE"});
  EXPECT_EQ(system.timesAsked, 0) << "nothing is opened";
  EXPECT_TRUE(system.pathsAsked.empty());
}

}  // namespace
