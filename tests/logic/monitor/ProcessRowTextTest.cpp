#include "monitor/ProcessRowText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The size of szExeFile in the snapshot entry the platform hands over.
const size_t kExeFileSize = 260;

TEST(PriorityName, NamesTheFourClassesAndNumbersTheRest) {
  const struct {
    int32_t basePriority;
    const char* text;
  } cases[] = {
      {4, "Idle"}, {8, "Normal"}, {13, "High"}, {24, "Real"}, {7, "?: 7"}, {-1, "?: -1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PriorityName(c.basePriority), c.text) << "base priority " << c.basePriority;
  }
}

TEST(HexText, UpperCaseDigitsLedByZerosToTheWidthAsked) {
  const struct {
    uint64_t value;
    size_t digits;
    const char* text;
  } cases[] = {
      {4, 8, "00000004"},
      {255, 8, "000000FF"},
      {0, 8, "00000000"},
      {0xDEADBEEF, 8, "DEADBEEF"},
      {0x409, 4, "0409"},
      {0x12345, 4, "12345"},  // wider than asked: every digit kept
      {0xCBF29CE484222325, 16, "CBF29CE484222325"},
      {0x100000000, 16, "0000000100000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HexText(c.value, c.digits), c.text) << "value " << c.value << ", " << c.digits << " digits";
}

TEST(ProcessCaption, FileNamePartWithOnlyAToZUpperCased) {
  const struct {
    const char* exeFile;
    const char* caption;
  } cases[] = {
      {"C:\\WINDOWS\\SYSTEM\\kernel32.dll", "KERNEL32.DLL"},
      {"D:prog.exe", "PROG.EXE"},
      {"a\\b:c.exe", "C.EXE"},
      {"a:b\\c.exe", "C.EXE"},
      {"explorer.exe", "EXPLORER.EXE"},
      {"c:\\w\\Setup_x1.exe", "SETUP_X1.EXE"},
      {"c:\\w\\caf\xE9-\xE0.exe", "CAF\xE9-\xE0.EXE"},  // accented letters keep their case
      {"c:\\w\\", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProcessCaption(c.exeFile), c.caption) << c.exeFile;
}

TEST(FixedText, StopsAtTheFirstZeroOrTakesTheWholeField) {
  const char withZero[8] = {'a', 'b', '\0', 'x', 'y', 'z', 'w', 'v'};
  EXPECT_EQ(FixedText(withZero, sizeof withZero), "ab");
  EXPECT_EQ(FixedText(withZero, 0), "");
  // On the heap and unterminated, so that reading past the field shows up.
  std::vector<char> full(kExeFileSize, 'q');
  EXPECT_EQ(FixedText(full.data(), full.size()), std::string(kExeFileSize, 'q'));
  // The same in the wide characters the system's entries hold.
  const char16_t wideWithZero[4] = {u'\u0426', u'b', u'\0', u'x'};
  EXPECT_EQ(FixedText(wideWithZero, 4), u"\u0426b");
  std::vector<char16_t> wideFull(kExeFileSize, u'\u4E00');
  EXPECT_EQ(FixedText(wideFull.data(), wideFull.size()), std::u16string(kExeFileSize, u'\u4E00'));
}

TEST(MakeProcessRow, ProcessIdUnderTheProcessIdColumn) {
  std::vector<char> exeFile(kExeFileSize, '\0');
  const std::string name = "C:\\WINDOWS\\notepad.exe";
  std::copy(name.begin(), name.end(), exeFile.begin());
  exeFile[name.size() + 1] = 'x';  // bytes after the terminator are not part of the name

  ProcessRowTexts row = MakeProcessRow(0x1234, 0xAB, 8, FixedText(exeFile.data(), exeFile.size()));

  EXPECT_EQ(row.caption, "NOTEPAD.EXE");
  EXPECT_EQ(row.subItems, (std::vector<std::string>{"00001234", "000000AB", "Normal", name}));
  EXPECT_EQ(row.subItems.at(kProcessIdSubItem), "00001234");
  EXPECT_EQ(row.data, 0x1234u);
}

TEST(MakeProcessRow, NameFillingTheWholeField) {
  // On the heap and unterminated, so that reading past the field shows up.
  std::vector<char> exeFile(kExeFileSize, 'a');
  exeFile[2] = '\\';
  ProcessRowTexts row = MakeProcessRow(1, 2, 13, FixedText(exeFile.data(), exeFile.size()));
  EXPECT_EQ(row.subItems.at(3), std::string(exeFile.begin(), exeFile.end()));
  EXPECT_EQ(row.caption, std::string(kExeFileSize - 3, 'A'));
  EXPECT_EQ(row.subItems.at(2), "High");
}

}  // namespace
