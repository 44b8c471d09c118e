#pragma once
// The single calls that every write of a file is made of. The file classes
// make their writes from these alone, so that a test can fail any one of
// them, or stop the program at it as a crash would, and then look at what
// is left on disk.
#include <cstddef>
#include <string>

#include "platform/Files.h"

class FileSteps {
 public:
  // An open file, as the platform's calls know it; null for none.
  using File = void*;

  virtual ~FileSteps() = default;
  // Creates the file empty (overwriting one of that name) for writing.
  virtual File Create(const std::string& path) = 0;
  // Writes all the bytes, or fails.
  virtual bool Write(File file, const char* data, size_t size) = 0;
  // Puts what was written on the disk.
  virtual bool Flush(File file) = 0;
  // Releases the file also when it fails.
  virtual bool Close(File file) = 0;
  // Puts `from` in place of `to` in one step; `to` may exist.
  virtual bool Move(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
};

// The platform's own calls.
FileSteps& SystemFileSteps();

// Writes the bytes to the temporary name of `path`, puts them on the disk
// and only then moves the file in place of `path`: a crash at any step
// leaves `path` with its old content or the new, whole. On a failure the
// temporary file is removed and `path` stays as it was.
bool ReplaceFileThroughSteps(FileSteps& steps, const std::string& path, const std::string& bytes);

// An append as a replace of the old content and the bytes. An absent file is
// created; one that exists but cannot be read is not touched.
bool AppendByRewritingThroughSteps(const Files& files, FileSteps& steps, const std::string& path,
                                   const std::string& bytes);
