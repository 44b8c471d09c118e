// Vantor.exe started on its own beside a schedule file, carrying out lines at
// the next minute: the one scheduler test that waits for the clock. And two
// copies of it beside one schedule, of which only the first carries it out.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "common/TargetProcess.h"
#include "scheduler/CopiedProgram.h"
#include "scheduler/TestFiles.h"

namespace {

const ULONGLONG kTicksPerMinute = 60ULL * 10000000ULL;  // FILETIME counts 100 ns

ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

const char kSecondCopyCaption[] = "Vantor (schedule carried out by another copy)";

// Vantor.exe started from where it lies, ended when it goes out of scope.
class StartedVantor {
 public:
  explicit StartedVantor(const std::string& path) {
    std::string command = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
      throw std::runtime_error("cannot start " + path);
    WaitForInputIdle(info_.hProcess, 10000);
  }
  ~StartedVantor() {
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 10000);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  StartedVantor(const StartedVantor&) = delete;
  StartedVantor& operator=(const StartedVantor&) = delete;

  // The main window's caption once it has one of the two.
  std::string Caption() const {
    for (int i = 0; i < 200; ++i) {
      for (const char* caption : {"Vantor", kSecondCopyCaption})
        if (TargetProcess::FindTitledWindow(info_.dwProcessId, caption)) return caption;
      Sleep(50);
    }
    return "(no main window)";
  }

 private:
  PROCESS_INFORMATION info_{};
};

std::string VantorProgram() {
  const std::string targetProgram = TargetProcess::ExecutablePath();
  return targetProgram.substr(0, targetProgram.find_last_of('\\') + 1) + "Vantor.exe";
}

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
    StartedVantor second(folder + "\\Vantor.exe");  // watches only: the log gets one entry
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
  const size_t entry = written.find("\r\n\r\nUser Name: ");
  EXPECT_NE(entry, std::string::npos) << written;
  EXPECT_EQ(written.find("User Name: ", entry + 5), std::string::npos) << "carried out twice:\n" << written;
  for (size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
    EXPECT_EQ(written[at - 1], '\r') << "a line ending without CR at " << at;
  DeleteFileA(log.c_str());
  DeleteFileA(schedule.c_str());
  DeleteFileA((folder + "\\never.log").c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(ScheduleEndToEnd, ASecondCopyBesideTheSameScheduleOnlyWatchesAndSaysSo) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "vantor-copies-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string program = folder + "\\Vantor.exe";
  ASSERT_TRUE(CopyFileA(VantorProgram().c_str(), program.c_str(), FALSE));
  {
    auto first = std::make_unique<StartedVantor>(program);
    EXPECT_EQ(first->Caption(), "Vantor");
    {
      StartedVantor second(program);
      EXPECT_EQ(second.Caption(), kSecondCopyCaption);
    }
    // Elsewhere another schedule: a copy there carries out its own.
    const std::string elsewhere = folder + "\\Elsewhere.exe";
    ASSERT_TRUE(CopyFileA(VantorProgram().c_str(), elsewhere.c_str(), FALSE));
    {
      StartedVantor other(elsewhere);
      EXPECT_EQ(other.Caption(), "Vantor");
    }
    DeleteFileA(elsewhere.c_str());
    // The lock goes with the copy that held it, however it ended.
    first.reset();
    StartedVantor next(program);
    EXPECT_EQ(next.Caption(), "Vantor");
  }
  DeleteFileA(program.c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
