#pragma once
// The schedule's file access on a POSIX host, where rename() replaces the
// target in one step. The Win32 build uses MoveFileExA instead.
#include "scheduler/ScheduleFile.h"

class StdioScheduleFiles : public ScheduleFiles {
 public:
  bool Read(const std::string& path, std::string& bytes) const override;
  bool ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const override;
  bool Append(const std::string& path, const std::string& bytes) override;
  bool Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) override;
};
