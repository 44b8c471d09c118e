// Vantor.exe started on its own beside a schedule file, carrying out lines at
// the next minute: the one scheduler test that waits for the clock.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/TargetProcess.h"
#include "scheduler/CopiedProgram.h"
#include "scheduler/TestFiles.h"

namespace {

const ULONGLONG kTicksPerMinute = 60ULL * 10000000ULL;  // FILETIME counts 100 ns

ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

std::string FieldsOf(const SYSTEMTIME& minute) {
  return std::to_string(minute.wDay) + " " + std::to_string(minute.wHour) + " " + std::to_string(minute.wMinute) + " " +
         std::to_string(minute.wMonth) + " *";
}

TEST(ScheduleEndToEnd, AOneShotKillAndALogAtTheNextMinute) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "vantor-end-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string schedule = folder + "\\Vantor.sch";
  const std::string log = folder + "\\at the minute.log";
  const std::string targetProgram = TargetProcess::ExecutablePath();
  const std::string vantorProgram = targetProgram.substr(0, targetProgram.find_last_of('\\') + 1) + "Vantor.exe";

  {
    CopiedProgram target(targetProgram, folder + "\\VSchedEnd.exe", "--no-window end");

    // The next minute, with a few seconds to spare for Vantor's start.
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wSecond >= 50) {
      Sleep((61 - now.wSecond) * 1000);
      GetLocalTime(&now);
    }
    FILETIME nowTime;
    SystemTimeToFileTime(&now, &nowTime);
    ULONGLONG dueTicks = Ticks(nowTime) + kTicksPerMinute;
    dueTicks -= dueTicks % kTicksPerMinute;
    const FILETIME dueTime{static_cast<DWORD>(dueTicks), static_cast<DWORD>(dueTicks >> 32)};
    SYSTEMTIME due, dueUtc;
    FileTimeToSystemTime(&dueTime, &due);
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &due, &dueUtc));
    FILETIME dueUtcTime;
    SystemTimeToFileTime(&dueUtc, &dueUtcTime);

    const std::string kill = "#KILL " + FieldsOf(due) + " C:\\ELSEWHERE\\VSCHEDEND.EXE";
    const std::string logLine = "LOG " + FieldsOf(due) + " " + log;
    const std::string later = "LOG * 3 0 * * " + folder + "\\never.log";
    Write(schedule, kill + "\r\n" + logLine + "\r\n" + later + "\r\n");

    CopiedProgram running(vantorProgram, folder + "\\Vantor.exe", "");
    ASSERT_TRUE(target.WaitForExit(90000)) << "not killed at " << FieldsOf(due);
    EXPECT_EQ(target.ExitCode(), 1u);
    EXPECT_GE(target.ExitTime(), Ticks(dueUtcTime)) << "killed before its minute began";

    // The one-shot line goes once it is carried out; the others stay.
    const std::string remaining = logLine + "\r\n" + later + "\r\n";
    for (int i = 0; i < 100 && Content(schedule) != remaining; ++i) Sleep(100);
    EXPECT_EQ(Content(schedule), remaining);
  }

  const std::string written = Content(log);
  EXPECT_EQ(written.rfind("Computer Name: ", 0), 0u) << written;
  EXPECT_NE(written.find("\r\n\r\nUser Name: "), std::string::npos) << written;
  for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
    EXPECT_EQ(written[at - 1], '\r') << "a line ending without CR at " << at;
  DeleteFileA(log.c_str());
  DeleteFileA(schedule.c_str());
  DeleteFileA((folder + "\\never.log").c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
