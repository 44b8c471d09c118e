#pragma once
// Adding and removing lines of the schedule file, through a small interface
// to the file system so that the rules can be tested without one.
#include <string>

#include "platform/CodePages.h"
#include "platform/Files.h"

// Adds `line` and CR LF at the end of the file. A last line without an end
// is ended first, and a line added to a file cut short by Ctrl-Z goes before
// the Ctrl-Z, so that every reader sees it. False when nothing was written.
// The line goes in the file's own encoding (ScheduleEncoding.h); where the
// file's old code page has no place for it, the file turns to UTF-8 behind
// a byte-order mark.
bool AppendScheduleLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                        const std::string& line);

enum class LineRemoval {
  NotThere,    // an absent file, or one without the line: not touched
  Removed,     // the file was rewritten without it
  NotWritten,  // the file could not be rewritten and is as it was
};

// Removes every line that reads as `line` (letter case and blanks counting);
// the others stay in their order, byte for byte, and end with CR LF; a
// byte-order mark at the start and anything after a Ctrl-Z stay as they were.
LineRemoval RemoveScheduleLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                               const std::string& line);
