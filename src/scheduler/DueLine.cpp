#include "scheduler/DueLine.h"

#include <string_view>

#include "base/PlainText.h"
#include "base/ShowCommands.h"
#include "platform/PathName.h"
#include "scheduler/ScheduleLine.h"

int ShowCommandFor(int32_t showMode) {
  switch (showMode) {
    case 0:
      return kShowNormal;
    case 1:
      return kShowNotActivated;
    case 2:
      return kShowHide;
    case 3:
      return kShowMaximized;
    case 4:
      return kShowMinimized;
    default:
      return showMode;
  }
}

DueLine ParseDueLine(const std::string& line) {
  DueLine due;
  std::string_view rest = line;
  ScheduleLineHead head;
  (void)ReadScheduleLineHead(rest, head);  // without an action word the line selects nothing
  due.oneShot = head.marker == '#';
  due.action = head.action;
  if (due.action == 'R') due.showCommand = ShowCommandFor(head.showMode);
  for (int field = 0; field < 5; ++field) NextTokenInView(rest);
  due.target = std::string(Trimmed(rest));
  if (due.action != 'R') return due;

  // A tab ends the program as a blank does, and the program ends with a blank
  // either way, in the one form the shell has always been given.
  const size_t blank = due.target.find_first_of(" \t");
  if (due.target.empty() || due.target.front() == '"' || blank == std::string::npos) {
    due.program = due.target;
  } else {
    due.program = due.target.substr(0, blank) + " ";
    due.parameters = std::string(TrimmedStart(std::string_view(due.target).substr(blank + 1)));
  }
  return due;
}

int FindTargetRow(const std::vector<std::string>& captions, const std::string& target, const Collation& collation) {
  const std::string_view name = FileNameOf(target);
  for (size_t row = 0; row < captions.size(); ++row)
    if (collation.CompareIgnoringCase(captions[row], name) == 0) return static_cast<int>(row);
  return -1;
}

std::string LogHeaderText(const std::string& computerName) {
  return "Computer Name: " + computerName + kLineEnd + kLineEnd;
}

std::string LogEntryText(const std::string& userName, const LocalMoment& now, const DateTimeFormat& format,
                         const std::vector<std::string>& processNames) {
  std::string text = "User Name: " + userName + kLineEnd + kLineEnd;
  text += format.LongDate(now) + " " + format.LongTime(now) + kLineEnd;
  for (const std::string& name : processNames) text += name + kLineEnd;
  text += kLineEnd;
  return text;
}

bool WriteLogEntry(Files& files, const std::string& path, const std::string& computerName, const std::string& userName,
                   const LocalMoment& now, const DateTimeFormat& format, const std::vector<std::string>& processNames) {
  // Asked before the append, since afterwards the file would exist and the header could no longer
  // be told to be due.
  std::string bytes = files.Exists(path) ? std::string() : LogHeaderText(computerName);
  bytes += LogEntryText(userName, now, format, processNames);
  return files.AppendInPlace(path, bytes);
}
