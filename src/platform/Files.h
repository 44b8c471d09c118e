#pragma once
// The file access the logic needs: the schedule and the log files.
#include <cstdint>
#include <string>

// What a file's directory entry says of its last write: compared with the
// stamp taken at the last read, it tells at the cost of one call whether the
// file must be read again.
struct FileStamp {
  bool exists = false;
  uint64_t lastWrite = 0;  // in the platform's own units
  uint64_t size = 0;
  friend bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.exists == b.exists && a.lastWrite == b.lastWrite && a.size == b.size;
  }
  friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }
};

struct Files {
  virtual ~Files() = default;
  // True when something of that name exists.
  virtual bool Exists(const std::string& path) const = 0;
  // The last-write time and size; `exists` false when there is nothing of that name.
  virtual FileStamp Stamp(const std::string& path) const = 0;
  // The whole content; false when the file is absent or cannot be read.
  virtual bool Read(const std::string& path, std::string& bytes) const = 0;
  // Adds the bytes at the end by writing the whole file anew, the old
  // content and the bytes, as Replace does, so that a crash never leaves
  // half a line; creates the file when it is absent.
  virtual bool AppendByRewriting(const std::string& path, const std::string& bytes) = 0;
  // The bytes added where the file ends, for a log: it only grows, and
  // rewriting it whole at every entry would cost more the longer it gets.
  virtual bool AppendInPlace(const std::string& path, const std::string& bytes) {
    return AppendByRewriting(path, bytes);
  }
  // Writes the bytes to the file's temporary name (TemporaryFileName,
  // overwriting it) and, only when that succeeded, puts it in place of
  // `path` in one step. On failure `path` is left as it was.
  virtual bool Replace(const std::string& path, const std::string& bytes) = 0;
  // Puts the file `from` in place of `to`, which may exist, in one step.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
};
