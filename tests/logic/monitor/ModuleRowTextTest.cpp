/*
 * Checks the texts MakeModuleRow builds for one module: the name as caption, then global count,
 * process count, size and path. Names pass through FixedText first, as fixed-size character
 * fields, both zero-padded and completely full.
 */
#include "monitor/ModuleRowText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "monitor/ProcessRowText.h"

namespace {

// The sizes of szModule and szExePath in the snapshot entry the platform hands over.
const size_t kModuleSize = 256;
const size_t kExePathSize = 260;

// The text must not be longer than the capacity, or the copy writes past the buffer; a shorter one
// is followed by zeros.
std::vector<char> Field(size_t capacity, const std::string& text) {
  std::vector<char> field(capacity, '\0');
  std::copy(text.begin(), text.end(), field.begin());
  return field;
}

TEST(MakeModuleRow, CountsSignedAndSizeThroughTheLocale) {
  // The global count is read as signed, so 0xFFFFFFFF shows as -1, while a process count of 0xFFFF
  // stays 65535. Only the size carries the angle brackets of FakeNumberFormat, which shows that
  // the counts bypass it.
  const struct {
    uint32_t globalUsage, processUsage;
    int32_t baseSize;
    const char *global, *process, *size;
  } cases[] = {
      {1, 3, 1234567, "1", "3", "<1234567>"},
      {0xFFFFFFFF, 0xFFFF, 0, "-1", "65535", "<0>"},
      {0x80000000, 0, -4096, "-2147483648", "0", "<-4096>"},
  };
  FakeNumberFormat numbers;
  std::vector<char> name = Field(kModuleSize, "KERNEL32.DLL");
  std::vector<char> path = Field(kExePathSize, "C:\\WINDOWS\\SYSTEM\\KERNEL32.DLL");
  for (const auto& c : cases) {
    ModuleRowTexts row = MakeModuleRow(c.globalUsage, c.processUsage, c.baseSize, FixedText(name.data(), name.size()),
                                       FixedText(path.data(), path.size()), numbers);
    EXPECT_EQ(row.caption, "KERNEL32.DLL");
    EXPECT_EQ(row.subItems,
              (std::vector<std::string>{c.global, c.process, c.size, "C:\\WINDOWS\\SYSTEM\\KERNEL32.DLL"}))
        << "global " << c.globalUsage << ", size " << c.baseSize;
  }
}

// On the heap and unterminated, so that reading past a field shows up.
TEST(MakeModuleRow, NamesFillingTheirFields) {
  // With no zero in either field, only the size passed to FixedText can end the text.
  std::vector<char> name(kModuleSize, 'm');
  std::vector<char> path(kExePathSize, 'p');
  FakeNumberFormat numbers;
  ModuleRowTexts row =
      MakeModuleRow(1, 1, 1, FixedText(name.data(), name.size()), FixedText(path.data(), path.size()), numbers);
  EXPECT_EQ(row.caption, std::string(kModuleSize, 'm'));
  EXPECT_EQ(row.subItems.at(3), std::string(kExePathSize, 'p'));
}

}  // namespace
