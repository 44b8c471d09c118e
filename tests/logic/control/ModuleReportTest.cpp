/*
 * Compares whole module reports, line ends and blanks included, with texts written out by hand.
 * One test runs a table of row lists through ModuleReport and expects the rows in the order given,
 * with no sorting of its own. The other holds ModuleReportTitle and the report's first line to the
 * same wording, with and without the remark.
 */
#include "control/ModuleReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The last column name is followed by a blank before the line end, and the comparison counts it.
const char kHead[] = "Information on C:\\APPS\\EDIT.EXE:\r\n\r\nModule Name\tGlobal\tProcess\tSize\tFull Path \r\n";

TEST(ModuleReport, TitleEmptyLineHeaderThenTheRowsInTheirOrder) {
  const RowTexts edit{"EDIT.EXE", {"1", "1", "45,056", "C:\\APPS\\EDIT.EXE"}};
  const RowTexts kernel{"KERNEL32.DLL", {"-1", "65535", "1,234,944", "C:\\WINDOWS\\SYSTEM32\\KERNEL32.DLL"}};
  const RowTexts advapi{"advapi32.dll", {"12", "3", "0", "C:\\Windows\\System32\\advapi32.dll"}};
  // A line is the caption, two blanks, then a tab before each of four sub-items. Missing sub-items
  // keep their tabs: LOST.DLL with only "7" ends in three bare tabs.
  const std::string editLine = "EDIT.EXE  \t1\t1\t45,056\tC:\\APPS\\EDIT.EXE\r\n";
  const std::string kernelLine = "KERNEL32.DLL  \t-1\t65535\t1,234,944\tC:\\WINDOWS\\SYSTEM32\\KERNEL32.DLL\r\n";
  const std::string advapiLine = "advapi32.dll  \t12\t3\t0\tC:\\Windows\\System32\\advapi32.dll\r\n";
  const struct {
    const char* name;
    std::vector<RowTexts> rows;
    std::string lines;
  } cases[] = {
      {"no modules", {}, ""},
      {"one module", {edit}, editLine},
      {"in the snapshot's order", {edit, kernel, advapi}, editLine + kernelLine + advapiLine},
      {"as sorted by size", {advapi, edit, kernel}, advapiLine + editLine + kernelLine},
      {"texts kept as shown",
       {{" spaced ", {"", " 2 ", "", "\\\\server\\share\\x.dll"}}},
       " spaced   \t\t 2 \t\t\\\\server\\share\\x.dll\r\n"},
      {"a row without its sub-items", {{"LOST.DLL", {"7"}}}, "LOST.DLL  \t7\t\t\t\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModuleReport("C:\\APPS\\EDIT.EXE", ProcessEnded::No, c.rows), kHead + c.lines) << c.name;
  }
}

// The remark follows the title as it always was, in the window's title and
// in the report's first line alike; the rest of the report is unchanged.
TEST(ModuleReport, AProcessThatHasEndedSinceItWasChosenIsSaidToHaveEnded) {
  const std::string live = "Information on C:\\APPS\\EDIT.EXE:";
  const std::string ended = live + " (this process has ended since it was chosen)";
  // Starts with the line end that closes the title, so the same text fits after either title.
  const std::string rest = "\r\n\r\nModule Name\tGlobal\tProcess\tSize\tFull Path \r\nEDIT.EXE  \t1\t1\t0\tC:\\E\r\n";
  const std::vector<RowTexts> rows{{"EDIT.EXE", {"1", "1", "0", "C:\\E"}}};
  EXPECT_EQ(ModuleReportTitle("C:\\APPS\\EDIT.EXE", ProcessEnded::No), live);
  EXPECT_EQ(ModuleReportTitle("C:\\APPS\\EDIT.EXE", ProcessEnded::SinceChosen), ended);
  EXPECT_EQ(ModuleReport("C:\\APPS\\EDIT.EXE", ProcessEnded::No, rows), live + rest);
  EXPECT_EQ(ModuleReport("C:\\APPS\\EDIT.EXE", ProcessEnded::SinceChosen, rows), ended + rest);
}

}  // namespace
