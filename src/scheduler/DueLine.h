#pragma once
// A due schedule line as the dispatcher reads it, parsed into a plain value
// before anything is done, and the texts the dispatcher writes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Collation.h"
#include "platform/DateTimeFormat.h"
#include "platform/Files.h"

struct DueLine {
  bool oneShot = false;    // the line began with "#"
  char action = 0;         // the action word's first letter in capitals: 'K', 'R', 'L', 'H', 'S' or any other
  int showCommand = 0;     // RUN: the shell's show command for the show-mode number
  std::string target;      // after the five time fields, blanks and control characters trimmed
  std::string program;     // RUN: the program, with the blank (or tab, as a blank) that ended it
  std::string parameters;  // RUN: the rest, leading blanks and control characters trimmed
};

// The show command for a RUN line's show-mode number 0 to 4; any other
// number passes unchanged.
int ShowCommandFor(int32_t showMode);

// The line's head as the scans read it (ReadScheduleLineHead): one "#" marks
// a one-shot line; one "&" (a hidden line) is passed over, so that a hidden
// line is carried out like a plain one; the action word's first letter in
// capitals, and after an "R" the show-mode number. Then five words (the time
// fields) are skipped.
DueLine ParseDueLine(const std::string& line);

// The first of the captions, in their order, that equals the file name of
// the target (after its last "\" or ":"), letter case ignored; -1 for none.
int FindTargetRow(const std::vector<std::string>& captions, const std::string& target, const Collation& collation);

// What a LOG line writes: the header when the file is new, then the entry,
// every line ended with CR LF.
std::string LogHeaderText(const std::string& computerName);
std::string LogEntryText(const std::string& userName, const LocalMoment& now, const DateTimeFormat& format,
                         const std::vector<std::string>& processNames);
// Appends the entry to the file at `path`, the header first when the file
// does not exist yet. False when nothing could be written.
bool WriteLogEntry(Files& files, const std::string& path, const std::string& computerName, const std::string& userName,
                   const LocalMoment& now, const DateTimeFormat& format, const std::vector<std::string>& processNames);
