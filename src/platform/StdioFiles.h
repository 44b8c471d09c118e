#pragma once
// The file access on a POSIX host, where rename() replaces the target in one
// step. The Win32 build uses Win32Files instead.
#include "platform/FileSteps.h"
#include "platform/Files.h"

class StdioFiles : public Files {
 public:
  StdioFiles() : steps_(SystemFileSteps()) {}
  // Every write goes through `steps`, which must outlive this object.
  explicit StdioFiles(FileSteps& steps) : steps_(steps) {}

  bool Exists(const std::string& path) const override;
  // stat(): the modification time to the nanosecond, and the size.
  FileStamp Stamp(const std::string& path) const override;
  bool Read(const std::string& path, std::string& bytes) const override;
  bool ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const override;
  // Crash-safe: the old content and the bytes replace the file (AppendThroughSteps).
  bool Append(const std::string& path, const std::string& bytes) override;
  bool AppendInPlace(const std::string& path, const std::string& bytes) override;
  bool Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) override;

 private:
  FileSteps& steps_;
};
