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
//                    kMustHaveProgramMessage and ends; otherwise the list
//                    given back, EditorChangeMessage when there is one, and
//                    ScheduleNext()
//   bDeleteClick     DeleteEditorLine(...), the list given back, bNewClick,
//                    EditorChangeMessage when there is one; then ScheduleNext()
//   a one-shot line the dispatcher removes while the dialog is open:
//                    lCronLines = FollowScheduleFile(files, ScheduleFileName, list)
// Save and Delete apply the one change to the file as it stands when the
// button is pressed, so that whatever else was written to it meanwhile
// stays, and then give back the list as the file now reads. The list holds
// the lines as the program reads them, in the file's encoding
// (ScheduleEncoding.h), and a line saved goes in it.
// bBrowseClick and FormClose need nothing from here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePages.h"
#include "platform/Files.h"
#include "scheduler/ScheduleEncoding.h"
#include "scheduler/ScheduleFile.h"
#include "scheduler/ScheduleLine.h"

constexpr char kMustHaveProgramMessage[] = "MUST have the program Name";

// Says which file could not be written, so that the user can act on it.
std::string ScheduleNotWrittenMessage(const std::string& fileName);
constexpr char kLineGoneMessage[] =
    "The selected line was changed or removed outside the editor, so nothing was written. "
    "The list now shows the schedule as it is.";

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
EditorList LoadEditorList(const Files& files, const CodePages& codePages, const std::string& fileName);
// The same from the file's bytes; every list the editor shows is read here.
EditorList EditorListOf(std::string_view bytes, const ScheduleCoding& coding);

// Loads a line whose first word is exactly KILL, RUN, LOG, HIDE or SHOW into
// the fields; a show mode above 4 selects the last. Any other line (also a
// one-shot line) loads nothing and gives false.
bool LoadScheduleLine(const std::string& line, CronFields& fields);

// rStart is there for Start alone.
inline bool ShowModeEnabled(int action) { return action == kStartItem; }

// Only digits, "*", "," and "-" stay. "*" means every value only alone:
// typed beside numbers (into a box that held "*"), the numbers stay and the
// star goes.
std::string FilterFieldText(const std::string& text);

// New: Start, empty boxes, nothing selected; the show mode stays.
void ClearFields(CronFields& fields);

// The line the fields give (action 0 to 4), untrimmed: the action word, for Start the show
// mode, the three boxes ("*" when empty), months and days of the week as
// ascending lists ("*" for none or all), then the program as typed.
std::string ComposeScheduleLine(const CronFields& fields);

// Where a line of the list stands in the file's bytes: its text from
// `begin` to `end`, its line end (CR LF, CR, LF or none) up to `next`, and
// its place among the listed lines.
struct EditorLinePlace {
  size_t begin = 0, end = 0, next = 0;
  int listed = 0;
};

// The selected line of `list` in the file's bytes, compared as the editor
// writes lines, trimmed. Of twins, the one the list counted to: the n-th
// equal line selected is the n-th equal line of the file, or the last one
// when fewer are left. False when the list has no selection or the file no
// such line.
bool FindEditorLine(std::string_view bytes, const ScheduleCoding& coding, const EditorList& list,
                    EditorLinePlace& place);

// The file's new text: its bytes with `begin` to `end` replaced by `put`,
// every other byte as it was. Every change of the editor goes through here.
std::string EditorScheduleText(std::string_view bytes, size_t begin, size_t end, std::string_view put);

enum class EditorChange {
  MissingProgram,  // Save without a program: nothing done
  Written,         // the file holds the change
  NotWritten,      // the file could not be written and is as it was
  LineGone,        // the selected line is no longer in the file: nothing written
  NothingToDo,     // Delete without a selection: nothing written
};

// What the user is told after a change, or nothing.
std::string EditorChangeMessage(EditorChange change, const std::string& scheduleFile);

// Save: the composed line, trimmed, takes the place of the selected line in
// the file as it stands, keeping that line's end; with no selection it is
// added after the file's last line. Only that line changes: hidden and empty
// lines, the line ends and anything after a Ctrl-Z stay byte for byte. The
// file is replaced in one step, so that a failure leaves it as it was.
// Nothing changes without a program (a program of blanks counts as one).
// Except for MissingProgram, `list` becomes the file as it now reads, with
// the saved line selected; when not written, with the line the change was
// meant for; when it is gone, none. A line the file's old code page has no
// place for turns the file to UTF-8 behind a byte-order mark.
EditorChange SaveEditorLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                            const CronFields& fields, EditorList& list);

// Delete: the selected line and its end leave the file as it stands, as Save
// changes it; `list` becomes the file as it now reads, with no selection, or
// with the line still selected when the file could not be written.
EditorChange DeleteEditorLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                              EditorList& list);

// The list as the file now reads, with the line that was selected selected
// again if the file still holds it, found as Save finds it. For a change
// made to the file while the dialog is open (a one-shot line carried out).
// A file there but unreadable leaves the list as it was.
EditorList FollowScheduleFile(const Files& files, const CodePages& codePages, const std::string& scheduleFile,
                              const EditorList& list);
