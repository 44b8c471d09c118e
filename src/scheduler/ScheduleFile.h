#pragma once
// Adding and removing lines of the schedule file, through a small interface
// to the file system so that the rules can be tested without one.
#include <functional>
#include <string>
#include <string_view>

struct ScheduleFiles {
  virtual ~ScheduleFiles() = default;
  // The whole content; false when the file is absent or cannot be read.
  virtual bool Read(const std::string& path, std::string& bytes) const = 0;
  // The content a piece at a time, in order, for a reader that scans it
  // once: pieces read through one small buffer are still in the cache when
  // scanned, where a whole large file is not. A piece lasts only for its
  // call. False as for Read, possibly after some pieces. By default the
  // whole content is one piece.
  virtual bool ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const;
  // Adds the bytes at the end, creating the file when it is absent.
  virtual bool Append(const std::string& path, const std::string& bytes) = 0;
  // Writes the bytes to `temporaryPath` (overwriting it) and, only when that
  // succeeded, puts it in place of `path` in one step. On failure `path` is
  // left as it was.
  virtual bool Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) = 0;
};

// Where the schedule lives: the file and the temporary name used to replace it.
struct SchedulePaths {
  std::string file;       // "...\NAME.sch"
  std::string temporary;  // "...\NAME.tmp"
};

// Adds `line` and CR LF at the end of the file. A last line without an end
// is ended first, and a line added to a file cut short by Ctrl-Z goes before
// the Ctrl-Z, so that every reader sees it. False when nothing was written.
bool AppendScheduleLine(ScheduleFiles& files, const SchedulePaths& paths, const std::string& line);

// Removes every line equal to `line` (letter case and blanks counting); the
// others stay in their order and end with CR LF, anything after a Ctrl-Z
// stays as it was. An absent file, or one without such a line, is not
// touched. False when the file could not be rewritten.
bool RemoveScheduleLine(ScheduleFiles& files, const SchedulePaths& paths, const std::string& line);
