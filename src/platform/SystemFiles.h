#pragma once
// The file access of the system the program runs on: Win32Files.cpp in the
// Win32 build, StdioFiles.cpp on a POSIX host, where rename() replaces its
// target in one step.
#include "platform/FileSteps.h"
#include "platform/Files.h"

class SystemFiles : public Files {
 public:
  SystemFiles() : steps_(SystemFileSteps()) {}
  // Every write goes through `steps`, which must outlive this object.
  explicit SystemFiles(FileSteps& steps) : steps_(steps) {}

  bool Exists(const std::string& path) const override;
  // The last-write time and the size from the file's directory entry.
  FileStamp Stamp(const std::string& path) const override;
  bool Read(const std::string& path, std::string& bytes) const override;
  // Crash-safe, through the steps (AppendByRewritingThroughSteps).
  bool AppendByRewriting(const std::string& path, const std::string& bytes) override;
  bool AppendInPlace(const std::string& path, const std::string& bytes) override;
  // Through the steps (ReplaceFileThroughSteps).
  bool Replace(const std::string& path, const std::string& bytes) override;
  bool Rename(const std::string& from, const std::string& to) override { return steps_.Move(from, to); }

 private:
  FileSteps& steps_;
};
