#include "platform/PathName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameOf, CutsAfterTheLastBackslashOrColon) {
  const struct {
    std::string path, name;
  } cases[] = {
      {"C:\\WINDOWS\\NOTEPAD.EXE", "NOTEPAD.EXE"},
      {"notepad.exe", "notepad.exe"},
      {"C:NOTEPAD.EXE", "NOTEPAD.EXE"},
      {"C:\\DIR:X\\A.EXE", "A.EXE"},
      {"\\\\server\\share\\", ""},
      {"a/b.exe", "a/b.exe"},  // a slash is not a separator here
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(c.path.substr(FileNameStart(c.path)), c.name) << c.path;
  }
}

}  // namespace
