#include "scheduler/ScheduleLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<int> FlagsOf(const FieldSet& set) {
  std::vector<int> flags;
  for (int value = 0; value < FieldSet::kSize; ++value)
    if (set[value]) flags.push_back(value);
  return flags;
}

// Includes both ends, as a field like "8-17" does.
std::vector<int> Range(int first, int last) {
  std::vector<int> values;
  for (int value = first; value <= last; ++value) values.push_back(value);
  return values;
}

TEST(NextToken, CutsOneWordAndLeavesTheSeparatorAfterIt) {
  const struct {
    std::string line, word, rest;
  } cases[] = {
      {"  KILL * 8", "KILL", " * 8"},     {"   ", "", ""}, {"", "", ""},
      {"a\tb c", "a", "\tb c"},         // a tab separates like a blank
      {"\t \tKILL\t*", "KILL", "\t*"},  // and mixes with blanks
      {"\r\n RUN\r2", "RUN", "\r2"},    // CR and LF separate like blanks
      {"NOTEPAD.EXE", "NOTEPAD.EXE", ""},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    std::string word = "old";
    NextToken(line, word);
    EXPECT_EQ(word, c.word) << '"' << c.line << '"';
    EXPECT_EQ(line, c.rest) << '"' << c.line << '"';
  }
}

// A minus sign is skipped like other non-digits, so "-x*,7-" gives 7. Without digits the result is
// 0 and the line is used up to its end or to the CR or LF. A number too large still loses all its
// digits, which leaves ",1" in the last row.
TEST(NextNumber, SkipsToTheDigitsAndStopsBeforeCrOrLf) {
  const struct {
    std::string line;
    int32_t number;
    std::string rest;
  } cases[] = {
      {" 12,5", 12, ",5"},
      {"* 3", 3, ""},
      {"", 0, ""},
      {"-x*,7-", 7, "-"},
      {"abc", 0, ""},
      {" *\r5", 0, "\r5"},  // CR stops the search
      {"*\n5", 0, "\n5"},
      {"007x", 7, "x"},
      {"2147483647 ", 2147483647, " "},
      {"2147483648", INT32_MAX, ""},  // too long for 32 bits: saturates
      {"99999999999999999999,1", INT32_MAX, ",1"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(NextNumber(line), c.number) << '"' << c.line << '"';
    EXPECT_EQ(line, c.rest) << '"' << c.line << '"';
  }
}

// A star stands for the whole range only when it is the entire field: "*,5" sets just 5. A range
// that runs backwards or leaves 0 to 59 is dropped whole, not clipped, so "58-60" sets neither 58
// nor 59, while the rest of the list still counts, as in "10-5,3".
TEST(ParseFieldSet, ExpandsListsAndRangesIncludingTheUnusualFields) {
  const struct {
    std::string field;
    std::vector<int> flags;
  } cases[] = {
      {"*", Range(0, 59)},
      {"30", {30}},
      {"1,15", {1, 15}},
      {"8-17", Range(8, 17)},
      {"1-5,10", {1, 2, 3, 4, 5, 10}},
      {"", {}},
      {"5-", {}},
      {"-5", {5}},
      {"10-5,3", {3}},
      {"1,,2", {1, 2}},
      {"x,", {0}},
      {"**", {0}},
      {"*,*", {0}},
      {"*,5", {5}},
      {"5,5-5", {5}},
      {"7-7", {7}},
      {"0,59", {0, 59}},
      // Outside 0 to 59, also as either end of a range: nothing.
      {"60", {}},
      {"59,60,61", {59}},
      {"58-60", {}},
      {"70-80,2", {2}},
      {"5-4294967296", {}},
      {"4294967301,3", {3}},  // would wrap to 5 in 32 bits
  };
  for (const auto& c : cases) {
    FieldSet set;
    set.Set(42);  // the old content never shows through
    ParseFieldSet(c.field, set);
    EXPECT_EQ(FlagsOf(set), c.flags) << '"' << c.field << '"';
  }
}

TEST(ScheduleLinesOf, EndsLinesAtCrLfCrOrLfAndStopsAtCtrlZ) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\rB", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\n\rB", {"A", "", "B"}},
      {"A\r\nB\x1A"
       "C\r\nD\r\n",
       {"A", "B"}},
      {"\x1A"
       "A",
       {}},
      {"", {}},
      {"\r\n", {""}},
      {" KILL\t* \r\n", {" KILL\t* "}},
      // A byte-order mark at the start is not part of the first line.
      {"\xEF\xBB\xBFLOG * x\r\nB", {"LOG * x", "B"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\r\nA", {"", "A"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "A",
       {"\xEF\xBB\xBF"
        "A"}},  // only one is the mark
      {"\xEF\xBB"
       "A",
       {"\xEF\xBB"
        "A"}},  // half a mark is bytes
      // Anywhere else the same bytes belong to the line.
      {"A\r\n\xEF\xBB\xBF"
       "B",
       {"A",
        "\xEF\xBB\xBF"
        "B"}},
      {" \xEF\xBB\xBF"
       "A",
       {" \xEF\xBB\xBF"
        "A"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    for (auto line : ScheduleLinesOf(c.bytes)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
  }
}

// The head of a line, which both scans and the dispatcher read: any word
// whose first letter in capitals is "R" is followed by its show mode.
TEST(ReadScheduleLineHead, MarkerActionInCapitalsAndTheShowModeAfterAnyR) {
  const struct {
    std::string line;
    bool read;
    char marker, action;
    int32_t showMode;
    std::string rest;
  } cases[] = {
      {"RUN 2 * 8 30 * * notepad.exe", true, 0, 'R', 2, " * 8 30 * * notepad.exe"},
      {"run 2 * 8 30 * * notepad.exe", true, 0, 'R', 2, " * 8 30 * * notepad.exe"},
      {"#rX\t4\t1", true, '#', 'R', 4, "\t1"},
      {"&kill 5 6", true, '&', 'K', 0, " 5 6"},  // no show mode but for R
      {"log * 1", true, 0, 'L', 0, " * 1"},
      {"##RUN 1 2", true, '#', '#', 0, " 1 2"},  // one marker only
      {"\xE9RUN 1", true, 0, '\xE9', 0, " 1"},   // capitals of ASCII letters only
      {"#", false, '#', 0, 0, ""},
      {" \t", false, 0, 0, 0, ""},
      {"", false, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    std::string_view rest = c.line;
    ScheduleLineHead head;
    EXPECT_EQ(ReadScheduleLineHead(rest, head), c.read) << testing::PrintToString(c.line);
    EXPECT_EQ(head.marker, c.marker) << testing::PrintToString(c.line);
    EXPECT_EQ(head.action, c.action) << testing::PrintToString(c.line);
    EXPECT_EQ(head.showMode, c.showMode) << testing::PrintToString(c.line);
    EXPECT_EQ(rest, c.rest) << testing::PrintToString(c.line);
  }
}

// Every reader of the times takes tabs and blanks alike.
TEST(ReadScheduleTimes, TabsAndBlanksSeparateTheFieldsAlike) {
  const char* lines[] = {
      "RUN\t2\t*\t8\t30\t*\t2-6\tnotepad.exe",
      "RUN \t2 \t * \t8\t 30\t\t*  2-6 notepad.exe",
      "#RUN\t2 * 8\t30 * 2-6\tnotepad.exe",
  };
  for (const char* line : lines) {
    ScheduleTimes times;
    ASSERT_TRUE(ReadScheduleTimes(line, times)) << testing::PrintToString(std::string(line));
    EXPECT_EQ(FlagsOf(times.days), Range(0, 59)) << testing::PrintToString(std::string(line));
    EXPECT_EQ(FlagsOf(times.hours), std::vector<int>{8}) << testing::PrintToString(std::string(line));
    EXPECT_EQ(FlagsOf(times.minutes), std::vector<int>{30}) << testing::PrintToString(std::string(line));
    EXPECT_EQ(FlagsOf(times.months), Range(0, 59)) << testing::PrintToString(std::string(line));
    EXPECT_EQ(FlagsOf(times.weekdays), Range(2, 6)) << testing::PrintToString(std::string(line));
  }
  ScheduleTimes times;
  EXPECT_FALSE(ReadScheduleTimes("#\t \t", times));  // a marker and separators: no action word
}

}  // namespace
