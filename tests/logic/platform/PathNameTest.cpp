/*
 * Checks how a path is split at its file name and how its extension is swapped, on Windows paths
 * held as plain strings, with no file touched.
 */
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
    // A path that ends in a backslash gives a start equal to its length, where substr still
    // returns an empty string; one past that would throw.
    EXPECT_EQ(c.path.substr(FileNameStart(c.path)), c.name) << c.path;
  }
}

// Only a dot after the last separator counts, and only the last such dot: WATCH.OLD.EXE keeps
// ".OLD".
TEST(FileNameWithExtension, ReplacesTheExtensionOfTheFileNameOnly) {
  const struct {
    std::string path, sch;
  } cases[] = {
      {"C:\\TOOLS\\WATCH.EXE", "C:\\TOOLS\\WATCH.sch"},
      {"C:\\TOOLS\\WATCH", "C:\\TOOLS\\WATCH.sch"},
      {"C:\\MY.TOOLS\\WATCH", "C:\\MY.TOOLS\\WATCH.sch"},
      {"C:\\MY.TOOLS\\WATCH.EXE", "C:\\MY.TOOLS\\WATCH.sch"},
      {"C:WATCH.OLD.EXE", "C:WATCH.OLD.sch"},
      {"C:.\\WATCH", "C:.\\WATCH.sch"},
      {"WATCH.", "WATCH.sch"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNameWithExtension(c.path, ".sch"), c.sch) << c.path;
  EXPECT_EQ(TemporaryFileName("C:\\MY.TOOLS\\WATCH.sch"), "C:\\MY.TOOLS\\WATCH.tmp");
}

}  // namespace
