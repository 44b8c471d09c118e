/*
 * Lets scheduler tests run without real time or a disk. Set moves only the time of day, so the
 * date in now stays until a test assigns it, and results are read from the public map and counter.
 */
#pragma once
// A clock that stands wherever the test puts it, and files kept in memory.
#include <map>
#include <string>

#include "scheduler/CronScheduler.h"
#include "scheduler/ScheduleFile.h"

struct FakeClock : ScheduleClock {
  LocalMoment now{{2024, 6, 14, 6}, 0};  // Friday 14 June 2024, midnight
  LocalMoment Now() const override { return now; }
  void Set(int hour, int minute, int second = 0, int millisecond = 0) {
    now.timeOfDay = ((uint32_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
  }
};

struct MemoryFiles : ScheduleFiles {
  std::map<std::string, std::string> files;
  bool failWrites = false;
  int replaced = 0;

  bool Read(const std::string& path, std::string& bytes) const override {
    auto found = files.find(path);
    if (found == files.end()) return false;
    bytes = found->second;
    return true;
  }
  bool Append(const std::string& path, const std::string& bytes) override {
    if (failWrites) return false;
    files[path] += bytes;
    return true;
  }
  // When refused, it leaves the target and any temporary file as they were, and replaced does not
  // grow.
  bool Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) override {
    if (failWrites) return false;
    files.erase(temporaryPath);
    files[path] = bytes;
    ++replaced;
    return true;
  }
};

// Milliseconds since midnight: At(14, 5, 50) is (845 * 60 + 50) * 1000 = 50,750,000.
inline uint32_t At(int hour, int minute, int second = 0, int millisecond = 0) {
  return ((uint32_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}
