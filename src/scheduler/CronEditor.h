#pragma once
// The schedule editor's rules, without its window. The dialog keeps the
// lines in lCronLines and the fields in its controls; it hands them to these
// routines and puts back what they give:
//   FormShow         lCronLines = LoadEditorList(files, ScheduleFileName)
//   lCronLinesClick  LoadScheduleLine(the selected line, fields); on false
//                    the controls stay as they are
//   rTypeClick       rStart enabled = ShowModeEnabled(rType's item)
//   eBoxExit         the box's text = FilterFieldText(its text)
//   bNewClick        ClearFields(fields), and no line selected
//   bSaveClick       SaveEditorLine(...): MissingProgram shows
//                    kMustHaveProgramMessage and ends; otherwise ScheduleNext(),
//                    after ScheduleNotWrittenMessage when NotWritten
//   bDeleteClick     DeleteEditorLine(...), then bNewClick; a false result
//                    shows ScheduleNotWrittenMessage; then ScheduleNext()
//   a one-shot line the dispatcher removes while the dialog is open:
//                    DropCarriedOutLine(list, line)
// bBrowseClick and FormClose need nothing from here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "scheduler/ScheduleFile.h"
#include "scheduler/ScheduleLine.h"

constexpr char kMustHaveProgramMessage[] = "MUST have the program Name";

// Says which file could not be written, so that the user can act on it.
std::string ScheduleNotWrittenMessage(const std::string& fileName);

// rType's items, in order: Kill, Start, Log, Hide, Show.
constexpr int kStartItem = 1;
constexpr int kShowModeItems = 5;  // rStart: Normal, Back, Hidden, Max-d, Min-d

// The editor's controls as values.
struct CronFields {
  int action = kStartItem;           // rType's item, 0 to 4
  int showMode = 0;                  // rStart's item, 0 to 4
  std::string days, hours, minutes;  // eDays, eHours, eMinutes as typed
  std::array<bool, 12> months{};     // lMonths: item k is month k + 1
  std::array<bool, 7> weekdays{};    // lDays: item k is day k + 1, Sunday first
  std::string program;               // eProgram
};

// lCronLines and its selection (-1: none).
struct EditorList {
  std::vector<std::string> lines;
  int selected = -1;
};

// The lines of the schedule file as the list shows them: in file order and
// unchanged (a byte-order mark at the start of the file is not part of the
// first), without empty lines and hidden ("&") lines. Empty without a file.
EditorList LoadEditorList(const Files& files, const std::string& fileName);

// Loads a line whose first word is exactly KILL, RUN, LOG, HIDE or SHOW into
// the fields; a show mode above 4 selects the last. Any other line (also a
// one-shot line) loads nothing and gives false.
bool LoadScheduleLine(const std::string& line, CronFields& fields);

// rStart is there for Start alone.
inline bool ShowModeEnabled(int action) { return action == kStartItem; }

// Only digits, "*", "," and "-" stay; with a "*" among them, "*" alone.
std::string FilterFieldText(const std::string& text);

// New: Start, empty boxes, nothing selected; the show mode stays.
void ClearFields(CronFields& fields);

// The line the fields give (action 0 to 4), untrimmed: the action word, for Start the show
// mode, the three boxes ("*" when empty), months and days of the week as
// ascending lists ("*" for none or all), then the program as typed.
std::string ComposeScheduleLine(const CronFields& fields);

// The file's new text: every line of the list trimmed, each ended by CR LF.
std::string EditorScheduleText(const std::vector<std::string>& lines);

enum class EditorSave { MissingProgram, Written, NotWritten };

// Save: the composed line replaces the selected one, or goes to the end and
// becomes the selected one; then the whole list replaces the file in one
// step, so that a failure leaves the file as it was, after the byte-order
// mark the file began with. Nothing changes without
// a program (a program of blanks counts as one).
EditorSave SaveEditorLine(Files& files, const std::string& scheduleFile, const CronFields& fields, EditorList& list);

// Delete: the selected line, if any, leaves the list, which then has no
// selection, and the whole list replaces the file as Save does. False when
// the file could not be written; the list keeps the change all the same.
bool DeleteEditorLine(Files& files, const std::string& scheduleFile, EditorList& list);

// Takes a line that is gone from the file out of the list too, so that the
// next Save or Delete does not write it back. Lines are compared as the
// editor writes them, trimmed.
void DropCarriedOutLine(EditorList& list, const std::string& line);
