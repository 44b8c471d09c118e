// Vantor.exe running while another program writes its schedule: at the
// minute, what the file says then is what runs. Three cases share one minute
// boundary, each with a target process of its own: a line added in the
// minute before its own, a line deleted then, and a schedule file created
// while Vantor runs without one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/RunningVantor.h"
#include "common/TargetProcess.h"
#include "common/TemporaryFolder.h"
#include "scheduler/CopiedProgram.h"
#include "scheduler/TestFiles.h"

namespace {

const ULONGLONG kTicksPerSecond = 10000000ULL;  // FILETIME counts 100 ns

ULONGLONG LocalTicks() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME time;
  SystemTimeToFileTime(&now, &time);
  return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

SYSTEMTIME LocalTimeOf(ULONGLONG ticks) {
  const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME local;
  FileTimeToSystemTime(&time, &local);
  return local;
}

// Day, hour, minute, month and "*": due at that minute alone.
std::string FieldsOf(const SYSTEMTIME& minute) {
  return std::to_string(minute.wDay) + " " + std::to_string(minute.wHour) + " " + std::to_string(minute.wMinute) + " " +
         std::to_string(minute.wMonth) + " *";
}

void SleepUntil(ULONGLONG ticks) {
  const ULONGLONG now = LocalTicks();
  if (ticks > now) Sleep(static_cast<DWORD>((ticks - now) / 10000));
}

TEST(ScheduleChange, WhatTheFileSaysAtTheMinuteIsWhatRuns) {
  const TemporaryFolder folder("vantor-change");
  const std::string withFile = folder.Subfolder("with"), withoutFile = folder.Subfolder("without");
  const std::string schedule = withFile + "\\Vantor.sch", created = withoutFile + "\\Vantor.sch";
  const std::string targetProgram = TargetProcess::ExecutablePath();

  // The first minute at least 15 s away, for the programs to start.
  const ULONGLONG kMinuteTicks = 60 * kTicksPerSecond;
  const ULONGLONG due = (LocalTicks() + 15 * kTicksPerSecond + kMinuteTicks - 1) / kMinuteTicks * kMinuteTicks;
  const std::string fields = FieldsOf(LocalTimeOf(due));
  const std::string later = "LOG * 3 0 * * " + (folder / "never.log") + "\r\n";
  {
    CopiedProgram added(targetProgram, folder / "VChgAdded.exe", "--no-window added");
    CopiedProgram deleted(targetProgram, folder / "VChgDeleted.exe", "--no-window deleted");
    CopiedProgram fromNewFile(targetProgram, folder / "VChgCreated.exe", "--no-window created");
    Write(schedule, "KILL " + fields + " VChgDeleted.exe\r\n" + later);
    RunningVantor running(RunningVantor::CopyInto(withFile));
    RunningVantor runningWithout(RunningVantor::CopyInto(withoutFile));

    // Once Vantor has read the file for the last time before the minute,
    // another program writes it in place, as a text editor does.
    SleepUntil(due - kMinuteTicks + 2 * kTicksPerSecond);
    Write(schedule, later + "KILL " + fields + " VChgAdded.exe\r\n");
    Write(created, "KILL " + fields + " VChgCreated.exe\r\n");
    ASSERT_LT(LocalTicks() + kTicksPerSecond, due) << "the programs took too long to start";

    const DWORD untilDue = static_cast<DWORD>((due - LocalTicks()) / 10000);
    EXPECT_TRUE(added.WaitForExit(untilDue + 30000))
        << "a line added before its minute " << fields << " was not carried out";
    EXPECT_EQ(added.ExitCode(), 1u);
    EXPECT_TRUE(fromNewFile.WaitForExit(5000)) << "a schedule created while running was not read by " << fields;
    EXPECT_GE(LocalTicks(), due) << "carried out before its minute";
    EXPECT_FALSE(deleted.WaitForExit(3000)) << "a line deleted before its minute was carried out";
  }
}

}  // namespace
