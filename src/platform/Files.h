#pragma once
// The file access the logic needs: the schedule and the log files.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
  // The content a piece at a time, in order, for a reader that scans it
  // once: pieces read through one small buffer are still in the cache when
  // scanned, where a whole large file is not. A piece lasts only for its
  // call. False as for Read, possibly after some pieces. By default the
  // whole content is one piece.
  virtual bool ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const {
    std::string bytes;
    if (!Read(path, bytes)) return false;
    take(bytes);
    return true;
  }
  // Adds the bytes at the end, creating the file when it is absent.
  virtual bool Append(const std::string& path, const std::string& bytes) = 0;
  // The same written in place, for a log: it only grows, and rewriting it
  // whole at every entry would cost more the longer it gets.
  virtual bool AppendInPlace(const std::string& path, const std::string& bytes) { return Append(path, bytes); }
  // Writes the bytes to `temporaryPath` (overwriting it) and, only when that
  // succeeded, puts it in place of `path` in one step. On failure `path` is
  // left as it was.
  virtual bool Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) = 0;
};
