#pragma once
// The schedule's history: one line for every due line carried out, and for
// what the scheduler did on its own (minutes caught up, the clock set anew,
// the schedule taken over, a one-shot line left in the file), appended to a
// file beside the schedule, so that what happened while nobody watched can
// be read afterwards, by a person or a script.
//
// A record is one line of three fields joined by tabs, always in this order:
//
//   2027-01-01 21:30<TAB>done pid 1234<TAB>KILL * 21 30 * * NOTEPAD.EXE
//
// the minute (year-month-day, so that records sort as text), what came of
// it, and the schedule line as written, last, so that it may hold anything
// but a line end. A record of the scheduler's own has an empty line field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Calendar.h"
#include "platform/Files.h"

// The history beside the schedule: Vantor.sch keeps Vantor.log.
std::string HistoryFileNameFor(const std::string& scheduleFileName);

// "2027-01-01 21:30": `minute` is of the day, hour × 60 + minute.
std::string HistoryMinuteText(const LocalDate& date, int minute);

// One record and its line end. Tabs and line ends inside the outcome, and
// line ends inside the line, become blanks, so that a record stays one line
// of three fields whatever the system's words hold.
std::string HistoryRecord(const LocalDate& date, int minute, std::string_view outcome, std::string_view line);

// What came of a line, as its record says it.
std::string DoneWithProcess(uint32_t processId);  // KILL, HIDE, SHOW: the process acted on; RUN: the one started
std::string DoneWithLog(std::string_view logFile);
std::string NoProcessOutcome();
// `words` are the system's (or a command's) own, their line end dropped.
std::string FailedOutcome(std::string_view words);
// RUN through the shell, which started the program without a process to name.
std::string DoneWithoutProcess();
// The scheduler's own records.
std::string CaughtUpOutcome(const LocalDate& firstDate, int firstMinute, const LocalDate& lastDate, int lastMinute);
std::string ClockSetAnewOutcome(const LocalDate& lastSeenDate, int lastSeenMinute);
std::string TookOverOutcome();
std::string NotRemovedOutcome();

// The history file, appended to in place. Past its limit it becomes the one
// older generation (Vantor.log to Vantor.1.log, replacing the one there) and
// a new file is started, so that it never grows without bound. A record
// that cannot be written is passed over: the next one tries again.
class History {
 public:
  static constexpr uint64_t kLimit = uint64_t{1} << 20;  // 1 MB

  History(Files& files, std::string fileName);

  const std::string& FileName() const { return fileName_; }
  // Vantor.log's older generation, Vantor.1.log: the same extension, so
  // that it opens as the file itself does.
  std::string OlderFileName() const;

  // Appends one record; false when it could not be written. Never throws.
  bool Append(const std::string& record) noexcept;

 private:
  Files& files_;
  std::string fileName_;
};

// The minute and outcome of the last record of `line` in a history's text
// ("2027-01-01 21:30 done pid 1234"), or nothing when it has none.
std::optional<std::string> LastResultOf(std::string_view historyText, std::string_view line);
