#pragma once
// Every write the program makes to the schedule file, with a fault put in at
// each of its steps in turn: after each, the file holds the old content or
// the new, whole, a fresh reader sees just that, and a temporary file left
// behind is never taken for the schedule. Shared by the host's files and the
// Win32 ones.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "fakes/FaultyFiles.h"
#include "platform/FileSteps.h"
#include "platform/PathName.h"
#include "platform/SystemFiles.h"
#include "scheduler/CronEditor.h"
#include "scheduler/CronScheduler.h"
#include "scheduler/ScheduleFile.h"

namespace crash_scenarios {

const char kOneShot[] = "#KILL 14 9 30 6 * NOTEPAD.EXE";
// Every write as the program in UTF-8 makes it.
inline const FakeCodePages codePages{};

struct WriteScenario {
  std::string name;
  bool fileBefore;
  std::string before;
  std::function<bool(Files&, const std::string&)> write;
  std::string after;
};

inline CronFields LogFields() {
  CronFields fields;
  fields.action = 2;  // Log
  fields.hours = "8";
  fields.minutes = "30";
  fields.program = "C:\\b.log";
  return fields;
}

inline bool SaveNew(Files& files, const std::string& file) {
  EditorList list = LoadEditorList(files, codePages, file);
  return SaveEditorLine(files, codePages, file, LogFields(), list) == EditorChange::Written;
}

inline bool SaveOverFirst(Files& files, const std::string& file) {
  EditorList list = LoadEditorList(files, codePages, file);
  list.selected = 0;
  return SaveEditorLine(files, codePages, file, LogFields(), list) == EditorChange::Written;
}

inline bool DeleteFirst(Files& files, const std::string& file) {
  EditorList list = LoadEditorList(files, codePages, file);
  list.selected = 0;
  return DeleteEditorLine(files, codePages, file, list) == EditorChange::Written;
}

inline bool AppendOneShot(Files& files, const std::string& file) {
  return AppendScheduleLine(files, codePages, file, kOneShot);
}

inline bool RemoveOneShot(Files& files, const std::string& file) {
  return RemoveScheduleLine(files, codePages, file, kOneShot) != LineRemoval::NotWritten;
}

// Big enough to be written in more than one step; never due (31 February).
inline std::string LargeSchedule() {
  std::string bytes;
  for (int i = 0; bytes.size() < 1100 * 1000; ++i)
    bytes += "LOG 31 * * 2 * C:\\logs\\" + std::to_string(i) + ".log\r\n";
  return bytes;
}

inline std::vector<WriteScenario> Scenarios() {
  const std::string one = std::string(kOneShot) + "\r\n";
  const std::string two = "KILL * * * * * A.EXE\r\nRUN 0 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE\r\n";
  const std::string large = LargeSchedule();
  return {
      {"timed kill appends", true, two, AppendOneShot, two + one},
      {"timed kill creates the file", false, "", AppendOneShot, one},
      {"timed kill ends the last line first", true, "KILL * * * * * A.EXE", AppendOneShot,
       "KILL * * * * * A.EXE\r\n" + one},
      {"timed kill goes before a Ctrl-Z", true, two + "\x1A" + "after", AppendOneShot, two + one + "\x1A" + "after"},
      {"timed kill appends to a large file", true, large, AppendOneShot, large + one},
      {"one-shot line removed", true, "KILL * * * * * A.EXE\r\n" + one + "&HIDE * * * * * B.EXE\r\n", RemoveOneShot,
       "KILL * * * * * A.EXE\r\n&HIDE * * * * * B.EXE\r\n"},
      {"one-shot line removed from a large file", true, one + large, RemoveOneShot, large},
      {"editor saves a new line", true, two + "&HIDE * * * * * B.EXE\r\n", SaveNew,
       two + "&HIDE * * * * * B.EXE\r\nLOG * 8 30 * * C:\\b.log\r\n"},
      {"editor saves over a line", true, two, SaveOverFirst,
       "LOG * 8 30 * * C:\\b.log\r\nRUN 0 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE\r\n"},
      {"editor saves the first line of a new file", false, "", SaveNew, "LOG * 8 30 * * C:\\b.log\r\n"},
      {"editor deletes a line", true, two, DeleteFirst, "RUN 0 * 8 30 * 2,3,4,5,6 C:\\WINDOWS\\NOTEPAD.EXE\r\n"},
  };
}

// Counts the faults put in into `faults`.
inline void CheckEveryFaultOfEveryWrite(const std::string& file, int& faults) {
  faults = 0;
  FileSteps& system = SystemFileSteps();
  const std::string temporary = TemporaryFileName(file);
  auto reset = [&](const WriteScenario& scenario) {
    (void)system.Remove(file);
    (void)system.Remove(temporary);
    if (!scenario.fileBefore) return;
    FileSteps::File open = system.Create(file);
    ASSERT_NE(open, nullptr) << file;
    ASSERT_TRUE(system.Write(open, scenario.before.data(), scenario.before.size()));
    ASSERT_TRUE(system.Close(open));
  };
  // What a program started afresh finds: the bytes, the lines due, and a
  // further write that builds on the schedule, not on a leftover temporary file.
  auto checkLaterStart = [&](const std::string& message, bool present, const std::string& content) {
    SystemFiles fresh;
    std::string bytes;
    ASSERT_EQ(fresh.Read(file, bytes), present) << message;
    MemoryFiles expected;
    if (present) expected.files[file] = content;
    // The wake-up computation reads the schedule alone: without one, no
    // temporary file beside it arms the timer for a line of its own. (Large
    // files are compared byte for byte; scanning them each time would add
    // seconds.)
    if (content.size() < 100 * 1000) {
      FakeClock clock;
      FakeCollation collation;
      std::vector<std::string> due, expectedDue;
      CronScheduler scheduler(clock, collation, fresh, codePages, file, due);
      CronScheduler plain(clock, collation, expected, codePages, file, expectedDue);
      const TimerArming arming = scheduler.ScheduleNext(), expectedArming = plain.ScheduleNext();
      EXPECT_EQ(arming.interval, expectedArming.interval) << message;
      EXPECT_EQ(arming.dueDate, expectedArming.dueDate) << message;
      EXPECT_EQ(arming.dueMinute, expectedArming.dueMinute) << message;
      EXPECT_EQ(due, expectedDue) << message;
    }
    ASSERT_TRUE(AppendScheduleLine(fresh, codePages, file, "LOG * * * * * C:\\later.log")) << message;
    ASSERT_TRUE(AppendScheduleLine(expected, codePages, file, "LOG * * * * * C:\\later.log")) << message;
    ASSERT_TRUE(fresh.Read(file, bytes)) << message;
    EXPECT_TRUE(bytes == expected.files[file]) << message << ": a write after it did not build on the schedule";
    EXPECT_FALSE(fresh.Exists(TemporaryFileName(file))) << message;
  };

  FaultyFileSteps faulty(system);
  for (const WriteScenario& scenario : Scenarios()) {
    reset(scenario);
    SystemFiles files(faulty);
    faulty.Count();
    ASSERT_TRUE(scenario.write(files, file)) << scenario.name;
    std::string bytes;
    ASSERT_TRUE(files.Read(file, bytes)) << scenario.name;
    ASSERT_TRUE(bytes == scenario.after) << scenario.name << ": the write without a fault gave another content";
    EXPECT_FALSE(files.Exists(temporary)) << scenario.name;
    const std::vector<std::string> steps = faulty.StepNames();
    ASSERT_GE(steps.size(), 4u) << scenario.name;  // create, write, flush, close, move

    for (size_t step = 0; step < steps.size(); ++step) {
      for (FileFault fault : FaultsFor(steps[step])) {
        const std::string message =
            scenario.name + ", " + FileFaultName(fault) + " at step " + std::to_string(step) + " (" + steps[step] + ")";
        reset(scenario);
        faulty.Arm(static_cast<int>(step), fault);
        bool crashed = false, written = false;
        try {
          written = scenario.write(files, file);
        } catch (const SimulatedCrash&) {
          crashed = true;
        }
        ++faults;
        ASSERT_TRUE(faulty.Fired()) << message << ": the write took another path";

        std::string now;
        const bool present = files.Read(file, now);
        const bool old = present == scenario.fileBefore && (!present || now == scenario.before);
        const bool renewed = present && now == scenario.after;
        ASSERT_TRUE(old || renewed) << message << ": the file holds neither content (" << now.size() << " bytes)";
        if (!crashed) {
          // A failure is reported and changes nothing.
          EXPECT_FALSE(written) << message;
          EXPECT_TRUE(old) << message;
          EXPECT_FALSE(files.Exists(temporary)) << message;
        }
        // Only a crash after the move gives the new content.
        EXPECT_EQ(renewed && !old, crashed && steps[step] == "move" && fault == FileFault::StopAfter) << message;
        checkLaterStart(message, present, now);
      }
    }
  }
}

// The check, with the count of faults in the test's output and its report.
inline void CheckEveryFaultOfEveryWriteAndCount(const std::string& file) {
  int faults = 0;
  CheckEveryFaultOfEveryWrite(file, faults);
  std::cout << "faults injected: " << faults << std::endl;
  testing::Test::RecordProperty("faults_injected", faults);
}

}  // namespace crash_scenarios
