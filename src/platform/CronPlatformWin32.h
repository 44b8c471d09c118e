#pragma once
// What the scheduler needs of Win32: local time, the user's collation, and
// file access that replaces the schedule in one step.
#include <string>

#include "scheduler/CronScheduler.h"
#include "scheduler/ScheduleFile.h"

class Win32LocalClock : public ScheduleClock {
 public:
  LocalMoment Now() const override;
};

// The user's default locale, letter case ignored.
class Win32LineCollation : public LineCollation {
 public:
  int Compare(std::string_view a, std::string_view b) const override;
};

class Win32ScheduleFiles : public ScheduleFiles {
 public:
  bool Read(const std::string& path, std::string& bytes) const override;
  bool ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const override;
  bool Append(const std::string& path, const std::string& bytes) override;
  // MoveFileExA with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH.
  bool Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) override;
};

// The full path of the running executable, as the system reports it.
std::string RunningModuleFileName();
