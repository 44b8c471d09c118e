/*
 * Checks the dialog side of schedule editing: composing a line from the fields, loading a clicked
 * line back into them, and saving or deleting one line of the file. The string tests need no file;
 * the fixture tests put bytes into an in-memory file, load an EditorList from it, pick a selection
 * and sometimes change the bytes behind the list before pressing Save or Delete. They then compare
 * the result code, the file's bytes and the list. Save and Delete refresh the list they are given,
 * lines and selection both, so later steps in a test rest on what the earlier call left there.
 */
#include "scheduler/CronEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakePlatform.h"

namespace {

const std::string kFile = "C:\\TOOLS\\WATCH.sch";
// A save is expected to leave nothing under this name. The check means something only while this
// is the name the writer uses for its temporary file.
const std::string kTemporary = "C:\\TOOLS\\WATCH.tmp";
const std::string kNotepad = "C:\\WINDOWS\\NOTEPAD.EXE";

// Turns numbers counted from 1 into switches counted from 0: Selected<7>({2, 6}) sets elements 1
// and 5. There is no range check, so a number below 1 or above N would write outside the array.
template <size_t N>
std::array<bool, N> Selected(std::initializer_list<int> numbers) {
  std::array<bool, N> selected{};
  for (int number : numbers) selected[number - 1] = true;
  return selected;
}
// N cannot be deduced from a list of numbers, so each size is fixed here once. Weekday 1 is
// Sunday, as in the scheduler's dates, which makes {2, 3, 4, 5, 6} Monday to Friday.
const auto Months = Selected<12>;
const auto Weekdays = Selected<7>;
// All switches on and all switches off both compose to "*". Loading a "*" gives the all-on form,
// so an empty selection does not come back as it was after a save and a load.
const std::array<bool, 12> kAllMonths = Months({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
const std::array<bool, 7> kAllWeekdays = Weekdays({1, 2, 3, 4, 5, 6, 7});

// The reverse of Selected: element k is written as k + 1, with a comma before each number but the
// first. Elements 2, 3 and 4 give "3,4,5"; nothing selected gives an empty text.
template <size_t N>
std::string Numbers(const std::array<bool, N>& selected) {
  std::string text;
  for (size_t k = 0; k < N; ++k)
    if (selected[k]) text += (text.empty() ? "" : ",") + std::to_string(k + 1);
  return text;
}

// Every field, so that a comparison shows which one differs.
std::string Describe(const CronFields& f) {
  // For the loaded line "KILL 14 9 30 6 * NOTEPAD.EXE" with show mode 2 this gives 0/2 [14|9|30]
  // months {6} days {1,2,3,4,5,6,7} "NOTEPAD.EXE". The bars and quotes keep empty fields and
  // blanks at the program's ends visible.
  return std::to_string(f.action) + "/" + std::to_string(f.showMode) + " [" + f.days + "|" + f.hours + "|" + f.minutes +
         "] months {" + Numbers(f.months) + "} days {" + Numbers(f.weekdays) + "} \"" + f.program + "\"";
}

// Arguments are matched by position alone. Days, hours and minutes are three strings in a row, so
// two of them swapped would still compile.
CronFields Fields(int action, int showMode, std::string days, std::string hours, std::string minutes,
                  std::array<bool, 12> months, std::array<bool, 7> weekdays, std::string program) {
  return {action, showMode, days, hours, minutes, months, weekdays, program};
}

// The values are the numbers held in CronFields::action, so their order matters. kStart, number 1,
// is the action written as RUN; START is not a word the editor accepts.
enum { kKill, kStart, kLog, kHide, kShow };

// An empty text field becomes "*", and so does a set of months or weekdays that is empty or full;
// anything between is written as a list. Only RUN carries the show mode: Kill with show mode 3
// still gives "KILL 15 9 30 6 * NOTEPAD.EXE". Composing does not trim, so a program typed with a
// leading blank stands after two blanks, the separator and its own.
TEST(CronEditorTest, TheFieldsComposeTheLine) {
  const struct {
    const char* name;
    CronFields fields;
    std::string line;
  } cases[] = {
      {"the example line, shown in the back", Fields(kStart, 1, "", "8", "30", {}, Weekdays({2, 3, 4, 5, 6}), kNotepad),
       "RUN 1 * 8 30 * 2,3,4,5,6 " + kNotepad},
      {"all months and all days are every one", Fields(kStart, 0, "1", "2", "3", kAllMonths, kAllWeekdays, "x"),
       "RUN 0 1 2 3 * * x"},
      {"months 3 to 5 as a list", Fields(kStart, 4, "*", "*", "*", Months({3, 4, 5}), {}, "x"),
       "RUN 4 * * * 3,4,5 * x"},
      {"one month, one day", Fields(kStart, 2, "", "", "", Months({12}), Weekdays({1}), "x"), "RUN 2 * * * 12 1 x"},
      {"Kill has no show mode", Fields(kKill, 3, "15", "9", "30", Months({6}), {}, "NOTEPAD.EXE"),
       "KILL 15 9 30 6 * NOTEPAD.EXE"},
      {"Log", Fields(kLog, 0, "", "", "0", {}, {}, "C:\\my logs\\a.log"), "LOG * * 0 * * C:\\my logs\\a.log"},
      {"Hide", Fields(kHide, 0, "1-5,10", "8-17", "*", {}, {}, "a.exe"), "HIDE 1-5,10 8-17 * * * a.exe"},
      {"Show", Fields(kShow, 0, "", "", "", {}, {}, "a.exe"), "SHOW * * * * * a.exe"},
      {"the program as typed", Fields(kStart, 0, "", "", "", {}, {}, " \"a b.exe\" -x "),
       "RUN 0 * * * * *  \"a b.exe\" -x "},
  };
  for (const auto& c : cases) EXPECT_EQ(ComposeScheduleLine(c.fields), c.line) << c.name;
}

// Days, hours and minutes load as text, even a meaningless "x", while months and weekdays are
// parsed into switches. Values out of range set nothing: months "13,0" and weekday "8" leave their
// sets empty, and in "10-5,3" the backward range adds nothing, so only March is on. Show number 9
// loads as 4. Fields missing from the line, as in "SHOW 1 2", come back empty.
TEST(CronEditorTest, AClickedLineLoadsIntoTheFields) {
  const struct {
    std::string line;
    CronFields loaded;
  } cases[] = {
      {"RUN 0 * 8 30 * 2,3,4,5,6 " + kNotepad,
       Fields(kStart, 0, "*", "8", "30", kAllMonths, Weekdays({2, 3, 4, 5, 6}), kNotepad)},
      {"RUN 9 * * * 3-5 1,7 a.exe", Fields(kStart, 4, "*", "*", "*", Months({3, 4, 5}), Weekdays({1, 7}), "a.exe")},
      {"KILL 14 9 30 6 * NOTEPAD.EXE", Fields(kKill, 2, "14", "9", "30", Months({6}), kAllWeekdays, "NOTEPAD.EXE")},
      {"LOG  1,15  x  0-59  13,0  8   C:\\my logs\\a.log \t",
       Fields(kLog, 2, "1,15", "x", "0-59", {}, {}, "C:\\my logs\\a.log")},
      {"HIDE * * * 10-5,3 * a.exe", Fields(kHide, 2, "*", "*", "*", Months({3}), kAllWeekdays, "a.exe")},
      {"SHOW 1 2", Fields(kShow, 2, "1", "2", "", {}, {}, "")},
  };
  for (const auto& c : cases) {
    // The old contents make a field the loader failed to overwrite show up as a difference. The
    // show mode is the exception: lines other than RUN carry none, so the 2 set here must survive
    // them.
    CronFields fields = Fields(kStart, 2, "old", "old", "old", kAllMonths, {}, "old");
    EXPECT_TRUE(LoadScheduleLine(c.line, fields)) << c.line;
    EXPECT_EQ(Describe(fields), Describe(c.loaded)) << c.line;
  }
}

// The action must match as a whole word in capitals: "kill" and "KILLS" are both refused, although
// the scheduler does treat a "kill" line as due. Marked lines are refused too, so clicking a
// one-shot line leaves the fields as they were.
TEST(CronEditorTest, ALineNotInTheEditorsFormLoadsNothing) {
  for (const char* line : {"#KILL 14 9 30 6 * NOTEPAD.EXE", "&LOG * * * * * a.log", "kill * * * * * a.exe",
                           " KILLS * * * * * a.exe", "", "   ", "START 0 * * * * * a.exe"}) {
    CronFields fields = Fields(kHide, 3, "1", "2", "3", Months({5}), Weekdays({2}), "kept");
    // Taken before the call, since LoadScheduleLine works on this same object and a partial load
    // before the refusal would otherwise go unseen.
    const std::string before = Describe(fields);
    EXPECT_FALSE(LoadScheduleLine(line, fields)) << '"' << line << '"';
    EXPECT_EQ(Describe(fields), before) << '"' << line << '"';
  }
}

// Characters other than digits, stars, commas and dashes are dropped without splitting the text,
// so "1.5" becomes "15". A star cannot stand beside a number: if a digit is left the stars go, as
// in "5-*" to "5-", and if none is left the whole text shrinks to one star, as in ",*-" to "*".
TEST(CronEditorTest, FieldBoxesKeepDigitsStarsCommasAndDashes) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"1, 2 ,x3", "1,2,3"},
      {"abc", ""},
      {"", ""},
      {"8-17\t", "8-17"},
      {"1.5", "15"},
      {"*", "*"},
      {"**", "*"},
      {",*-", "*"},
      // Typed into a box that held "*", before it, after it or amid it: the numbers replace the star.
      {"*21", "21"},
      {"21*", "21"},
      {"2*1", "21"},
      {"5-*", "5-"},
      {"*,3", ",3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FilterFieldText(c.typed), c.kept) << '"' << c.typed << '"';
  // An emptied box is written as "*".
  EXPECT_EQ(ComposeScheduleLine(Fields(kKill, 0, FilterFieldText("abc"), "1", "2", {}, {}, "a")), "KILL * 1 2 * * a");
}

// The action goes back to RUN and the remaining fields empty, while show mode 3 stays. RUN is also
// the one action of the five for which the show mode is enabled, in step with its being the one
// line form that holds that number.
TEST(CronEditorTest, NewStartsAgainButKeepsTheShowMode) {
  CronFields fields = Fields(kHide, 3, "1", "2", "3", Months({5}), Weekdays({2}), "a.exe");
  ClearFields(fields);
  EXPECT_EQ(Describe(fields), Describe(Fields(kStart, 3, "", "", "", {}, {}, "")));
  EXPECT_TRUE(ShowModeEnabled(fields.action));
  for (int action : {kKill, kLog, kHide, kShow}) EXPECT_FALSE(ShowModeEnabled(action)) << action;
}

// A fresh fixture is built for each test, so each starts without a schedule file. Loops inside a
// test share it, which is why their cases set the file again through Open.
class CronEditorFileTest : public testing::Test {
 protected:
  // Looking up a path that is not there creates an empty file under it. A test that expects no
  // file must therefore ask files.files.count(kFile) and not call this.
  std::string& File() { return files.files[kFile]; }
  // Reads the bytes afresh and selects nothing, so its lines serve as the measure of whether a
  // list kept through several calls still agrees with the file.
  EditorList Load() { return LoadEditorList(files, codePages, kFile); }
  // The dialog shown on a file, with one of its lines clicked.
  EditorList Open(const std::string& bytes, int selected) {
    File() = bytes;
    EditorList list = Load();
    // Counts the listed lines, not the lines of the file: hidden and empty ones take no number. -1
    // means no line is selected, and a Save then adds a new one.
    list.selected = selected;
    return list;
  }
  MemoryFiles files;
  FakeCodePages codePages;
};

// Follows one list through two saves of a new line, a change and a delete. The steps build on each
// other, so the bytes expected at the end hold the effect of them all.
TEST_F(CronEditorFileTest, HiddenAndEmptyLinesAreNotListedAndStayInTheFileByteForByte) {
  // The line ends are mixed: the "#KILL" line ends with a lone carriage return, and the last line
  // has no end at all before the Ctrl-Z.
  const std::string head =
      "&LOG * * 0 * * C:\\hidden.log\r\n"
      "\r\n"
      "#KILL 14 9 30 6 * NOTEPAD.EXE\r"
      " RUN 0 * 8 30 * * a.exe \r\n"
      "KILL * * * * * b.exe";
  // The Ctrl-Z closes the schedule. What follows it is not listed, yet must come through each
  // write unchanged.
  const std::string tail =
      "\x1A"
      "KILL * * * * * after-ctrl-z.exe\r\n";
  File() = head + tail;
  EditorList list = Load();
  EXPECT_EQ(list.lines, (std::vector<std::string>{"#KILL 14 9 30 6 * NOTEPAD.EXE", " RUN 0 * 8 30 * * a.exe ",
                                                  "KILL * * * * * b.exe"}));
  EXPECT_EQ(list.selected, -1);

  // With no line selected the new one goes after the last line, which gets
  // an end first, before the Ctrl-Z, and becomes the selected one.
  CronFields fields = Fields(kLog, 0, "", "", "5", {}, {}, "C:\\a.log");
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::Written);
  EXPECT_EQ(File(), head + "\r\nLOG * * 5 * * C:\\a.log\r\n" + tail);
  // Three lines were listed, numbers 0 to 2, so the new one is number 3. The next Save depends on
  // this selection to replace that line and not add a second.
  EXPECT_EQ(list.selected, 3);
  EXPECT_EQ(files.files.count(kTemporary), 0u);

  // Saving again changes that line alone; the list is the file's.
  fields.minutes = "6";
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::Written);
  EXPECT_EQ(File(), head + "\r\nLOG * * 6 * * C:\\a.log\r\n" + tail);
  EXPECT_EQ(list.lines, Load().lines);
  EXPECT_EQ(list.selected, 3);

  // A changed line is written trimmed and keeps its own end; Delete takes a
  // line with its end.
  list.selected = 1;
  // Number 1 is the RUN line with blanks around it. Its replacement loses the blank and tab typed
  // after "c.exe" but keeps the carriage return and line feed that stood there.
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, Fields(kKill, 0, "", "", "", {}, {}, "c.exe \t"), list),
            EditorChange::Written);
  // The one-shot line goes together with its lone carriage return. Leaving that behind would put
  // an empty line into the file.
  list.selected = 0;
  ASSERT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::Written);
  EXPECT_EQ(File(),
            "&LOG * * 0 * * C:\\hidden.log\r\n"
            "\r\n"
            "KILL * * * * * c.exe\r\n"
            "KILL * * * * * b.exe\r\n"
            "LOG * * 6 * * C:\\a.log\r\n" +
                tail);
  EXPECT_EQ(list.selected, -1);
}

// The dialog is open on a file of two lines with the second one selected;
// then the file is changed outside it, and the user presses one button.
TEST_F(CronEditorFileTest, EachChangeIsMadeToTheFileAsItStands) {
  const std::string opened = "KILL * * * * * a.exe\r\nKILL * * * * * b.exe\r\n";
  // This is what the fields built in the loop below compose to; the two must be changed together.
  const std::string saved = "LOG * * 5 * * C:\\c.log";
  enum Press { kSave, kDelete, kNewThenSave };
  const struct {
    const char* outside;
    // The file is erased, not merely emptied. For such a case an empty expected text means that no
    // file may be created.
    bool absent;
    std::string bytes;
    Press press;
    EditorChange result;
    std::string file;      // afterwards; "=" for as it was
    std::string selected;  // the list's selected line afterwards, "" for none
  } cases[] = {
      {"rewritten with the line", false,
       "&LOG * * * * * h.log\r\nRUN 0 * * * * * x.exe\n\r\nKILL * * * * * b.exe\rKILL * * * * * y.exe", kSave,
       EditorChange::Written, "&LOG * * * * * h.log\r\nRUN 0 * * * * * x.exe\n\r\n" + saved + "\rKILL * * * * * y.exe",
       saved},
      {"rewritten with the line", false,
       "&LOG * * * * * h.log\r\nRUN 0 * * * * * x.exe\n\r\nKILL * * * * * b.exe\rKILL * * * * * y.exe", kDelete,
       EditorChange::Written, "&LOG * * * * * h.log\r\nRUN 0 * * * * * x.exe\n\r\nKILL * * * * * y.exe", ""},
      {"rewritten with the line", false,
       "&LOG * * * * * h.log\r\nRUN 0 * * * * * x.exe\n\r\nKILL * * * * * b.exe\rKILL * * * * * y.exe", kNewThenSave,
       EditorChange::Written,
       "&LOG * * * * * h.log\r\nRUN 0 * * * * * x.exe\n\r\nKILL * * * * * b.exe\rKILL * * * * * y.exe\r\n" + saved +
           "\r\n",
       saved},
      {"rewritten without the line", false, "KILL * * * * * a.exe\r\nKILL * * * * * B.EXE\r\n", kSave,
       EditorChange::LineGone, "=", ""},
      {"rewritten without the line", false, "KILL * * * * * a.exe\r\nKILL * * * * * B.EXE\r\n", kDelete,
       EditorChange::LineGone, "=", ""},
      {"rewritten without the line", false, "KILL * * * * * a.exe\r\nKILL * * * * * B.EXE\r\n", kNewThenSave,
       EditorChange::Written, "KILL * * * * * a.exe\r\nKILL * * * * * B.EXE\r\n" + saved + "\r\n", saved},
      {"appended to", false, opened + "RUN 0 * * * * * d.exe\r\n", kSave, EditorChange::Written,
       "KILL * * * * * a.exe\r\n" + saved + "\r\nRUN 0 * * * * * d.exe\r\n", saved},
      {"appended to", false, opened + "RUN 0 * * * * * d.exe\r\n", kDelete, EditorChange::Written,
       "KILL * * * * * a.exe\r\nRUN 0 * * * * * d.exe\r\n", ""},
      {"appended to", false, opened + "RUN 0 * * * * * d.exe\r\n", kNewThenSave, EditorChange::Written,
       opened + "RUN 0 * * * * * d.exe\r\n" + saved + "\r\n", saved},
      {"emptied", false, "", kSave, EditorChange::LineGone, "=", ""},
      {"emptied", false, "", kDelete, EditorChange::LineGone, "=", ""},
      {"emptied", false, "", kNewThenSave, EditorChange::Written, saved + "\r\n", saved},
      {"removed", true, "", kSave, EditorChange::LineGone, "", ""},
      {"removed", true, "", kDelete, EditorChange::LineGone, "", ""},
      {"removed", true, "", kNewThenSave, EditorChange::Written, saved + "\r\n", saved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.outside) + ", then " +
                 (c.press == kSave     ? "Save"
                  : c.press == kDelete ? "Delete"
                                       : "New and Save"));
    EditorList list = Open(opened, 1);
    // Saves of earlier cases have raised this count, so it must start at zero for "nothing
    // written" to speak of this case alone.
    files.replaced = 0;
    // The outside change has to come after Open, so that the list still shows the old two lines.
    // Save and Delete must then find "b.exe" by its text in the new bytes; "B.EXE" is another
    // line, and the answer is LineGone.
    if (c.absent)
      files.files.erase(kFile);
    else
      File() = c.bytes;
    // Without a selection there is no old line to find, so Save adds at the end even where the
    // same Save with a selection would report LineGone.
    if (c.press == kNewThenSave) list.selected = -1;
    const CronFields fields = Fields(kLog, 0, "", "", "5", {}, {}, "C:\\c.log");
    const EditorChange result = c.press == kDelete ? DeleteEditorLine(files, codePages, kFile, list)
                                                   : SaveEditorLine(files, codePages, kFile, fields, list);
    EXPECT_EQ(result, c.result);
    if (c.file == "=") {
      EXPECT_EQ(File(), c.bytes);
      EXPECT_EQ(files.replaced, 0) << "nothing written";
    } else if (c.absent && c.file.empty()) {
      // Counted and not read through File(), which would itself create the missing file.
      EXPECT_EQ(files.files.count(kFile), 0u) << "nothing created";
    } else {
      EXPECT_EQ(File(), c.file);
    }
    // The list shows the file as it now is.
    EXPECT_EQ(list.lines, Load().lines);
    // After a Save the selection must rest on the line just written; after a Delete or a LineGone
    // there is none. at() turns a selection outside the list into a failure.
    EXPECT_EQ(list.selected >= 0 ? list.lines.at(list.selected) : "", c.selected);
  }
  // A vanished line is reported with a fixed message, while success gives an empty text.
  EXPECT_EQ(EditorChangeMessage(EditorChange::LineGone, kFile), kLineGoneMessage);
  EXPECT_EQ(EditorChangeMessage(EditorChange::Written, kFile), "");
}

TEST_F(CronEditorFileTest, OfTwinLinesTheOneTheListCountedToChanges) {
  const std::string a = "KILL * * * * * a.exe";
  const std::string n = "KILL * * * * * new.exe";
  const std::string opened = a + "\r\nLOG * * * * * l.log\r\n" + a + "\r\n " + a + " \r\n";
  const struct {
    int selected;
    std::string outside;  // "" for untouched
    std::string file;
  } cases[] = {
      {0, "", n + "\r\nLOG * * * * * l.log\r\n" + a + "\r\n " + a + " \r\n"},
      {2, "", a + "\r\nLOG * * * * * l.log\r\n" + n + "\r\n " + a + " \r\n"},
      // Blanks around a line make no other line of it.
      {3, "", a + "\r\nLOG * * * * * l.log\r\n" + a + "\r\n" + n + "\r\n"},
      // One twin gone outside: the second of two left is the one counted to.
      {2, "LOG * * * * * l.log\r\n" + a + "\r\n" + a + "\r\n", "LOG * * * * * l.log\r\n" + a + "\r\n" + n + "\r\n"},
      // Fewer twins left than counted: the last of them.
      {3, a + "\r\n" + a + "\r\n", a + "\r\n" + n + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("selected " + std::to_string(c.selected) + (c.outside.empty() ? "" : ", file changed"));
    EditorList list = Open(opened, c.selected);
    if (!c.outside.empty()) File() = c.outside;
    ASSERT_EQ(SaveEditorLine(files, codePages, kFile, Fields(kKill, 0, "", "", "", {}, {}, "new.exe"), list),
              EditorChange::Written);
    EXPECT_EQ(File(), c.file);
    EXPECT_EQ(list.lines.at(list.selected), n);
  }
}

// A missing file may be created by a Save, but one that exists and cannot be read must stop it.
// Taken for empty, it would be replaced by the new line alone and its old lines would be lost.
TEST_F(CronEditorFileTest, AFileThereButUnreadableIsNotTakenForEmpty) {
  // Only reading fails; the file still stands in the map, so it can be told from a missing one.
  struct UnreadableFiles : MemoryFiles {
    bool Read(const std::string&, std::string&) const override { return false; }
  } unreadable;
  unreadable.files[kFile] = "KILL * * * * * a.exe\r\n";
  EditorList list;
  EXPECT_EQ(SaveEditorLine(unreadable, codePages, kFile, Fields(kKill, 0, "", "", "", {}, {}, "b.exe"), list),
            EditorChange::NotWritten);
  // Built by hand, as a list loaded before the file became unreadable, because Delete needs a
  // selected line to get as far as reading.
  list = {{"KILL * * * * * a.exe"}, 0};
  EXPECT_EQ(DeleteEditorLine(unreadable, codePages, kFile, list), EditorChange::NotWritten);
  EXPECT_EQ(unreadable.replaced, 0);
  EXPECT_EQ(unreadable.files[kFile], "KILL * * * * * a.exe\r\n");
}

// A file as other editors save it: a byte-order mark, tabs between fields.
TEST_F(CronEditorFileTest, AByteOrderMarkIsNoPartOfTheFirstLineAndStaysAtSaveAndDelete) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string added = "KILL * * * * * c.exe\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> listed;
    std::string saved;  // the file after a Save of a new line
  } cases[] = {
      {"before the first line", mark + "LOG\t*\t*\t5 * *\tC:\\a.log\r\nKILL * * * * * b.exe\r\n",
       {"LOG\t*\t*\t5 * *\tC:\\a.log", "KILL * * * * * b.exe"},
       mark + "LOG\t*\t*\t5 * *\tC:\\a.log\r\nKILL * * * * * b.exe\r\n" + added},
      {"alone", mark, {}, mark + added},
      {"before an empty first line", mark + "\r\nKILL * * * * * b.exe", {"KILL * * * * * b.exe"},
       mark + "\r\nKILL * * * * * b.exe\r\n" + added},
      {"only at the start", "KILL * * * * * b.exe\r\n" + mark + "x", {"KILL * * * * * b.exe", mark + "x"},
       "KILL * * * * * b.exe\r\n" + mark + "x\r\n" + added},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorList list = Open(c.bytes, -1);
    EXPECT_EQ(list.lines, c.listed);
    ASSERT_EQ(SaveEditorLine(files, codePages, kFile, Fields(kKill, 0, "", "", "", {}, {}, "c.exe"), list),
              EditorChange::Written);
    EXPECT_EQ(File(), c.saved);
    // Relies on Save having selected the line it added, so this removes exactly that line.
    ASSERT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::Written);
    // Cuts the added line off the expected bytes. Where "b.exe" had no line end, the one Save gave
    // it remains, so the file does not return to its first state there.
    EXPECT_EQ(File(), c.saved.substr(0, c.saved.size() - added.size())) << "the saved line gone, the mark kept";
  }
}

// Deleting the first line must not leave a line whose first bytes are those
// of a mark at the start, where every reader would take them for one.
TEST_F(CronEditorFileTest, ALineThatBeginsWithTheBytesOfAMarkKeepsThemWhenItBecomesFirst) {
  const std::string mark = "\xEF\xBB\xBF";
  EditorList list = Open("KILL * * * * * a.exe\r\n" + mark + "KILL * * * * * b.exe\r\n", 0);
  ASSERT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::Written);
  EXPECT_EQ(list.lines, std::vector<std::string>{mark + "KILL * * * * * b.exe"});
  // Loading drops a mark at the very start of a file. Seeing the three bytes still in the line
  // after a fresh read proves that the file does not simply begin with them.
  EXPECT_EQ(Load().lines, std::vector<std::string>{mark + "KILL * * * * * b.exe"});
}

// A run of mixed blanks and tabs separates two fields just as a single one does. Inside the
// program a tab is kept, as between "C:\x.exe" and "-y", while the one at the end of the line is
// dropped.
TEST(CronEditorTest, TabsSeparateTheFieldsOfAClickedLine) {
  const struct {
    std::string line;
    CronFields fields;
  } cases[] = {
      {"RUN\t3\t1-5\t8\t30\t3-5\t2,6\tC:\\x.exe\t-y\t",
       Fields(kStart, 3, "1-5", "8", "30", Months({3, 4, 5}), Weekdays({2, 6}), "C:\\x.exe\t-y")},
      {"LOG \t* \t\t9 0\t* *\t\tC:\\a.log", Fields(kLog, 0, "*", "9", "0", kAllMonths, kAllWeekdays, "C:\\a.log")},
  };
  for (const auto& c : cases) {
    // Left at its defaults on purpose of the LOG case: such a line sets no show mode, so the
    // expected 0 is the default value.
    CronFields fields;
    ASSERT_TRUE(LoadScheduleLine(c.line, fields)) << testing::PrintToString(c.line);
    EXPECT_EQ(Describe(fields), Describe(c.fields)) << testing::PrintToString(c.line);
  }
}

// Delete without a selection writes nothing but still refreshes the list. That list was loaded
// while no file existed, and afterwards it shows the one visible line of the file that has since
// appeared.
TEST_F(CronEditorFileTest, NoFileListsNothingAndDeleteWithoutSelectionWritesNothing) {
  EditorList list = Load();
  EXPECT_TRUE(list.lines.empty());
  EXPECT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::NothingToDo);
  EXPECT_EQ(files.files.count(kFile), 0u);

  const std::string bytes = "&LOG * * 0 * * C:\\hidden.log\r\n\r\nKILL * * * * * b.exe\n";
  File() = bytes;
  EXPECT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::NothingToDo);
  EXPECT_EQ(File(), bytes);
  EXPECT_EQ(files.replaced, 0);
  EXPECT_EQ(list.lines, std::vector<std::string>{"KILL * * * * * b.exe"}) << "the list shows the file";
}

// A one-shot line cannot be edited through the fields, but Delete needs only its text. The
// selection then goes to none and does not pass to the line that moves up.
TEST_F(CronEditorFileTest, AOneShotLineLoadsNothingAndDeleteRemovesIt) {
  EditorList list = Open("KILL * * * * * a.exe\r\n#KILL 14 9 30 6 * NOTEPAD.EXE\r\nKILL * * * * * b.exe\r\n", 1);
  CronFields fields;
  EXPECT_FALSE(LoadScheduleLine(list.lines[1], fields));
  EXPECT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::Written);
  EXPECT_EQ(list.selected, -1);
  EXPECT_EQ(list.lines, (std::vector<std::string>{"KILL * * * * * a.exe", "KILL * * * * * b.exe"}));
  EXPECT_EQ(File(), "KILL * * * * * a.exe\r\nKILL * * * * * b.exe\r\n");
}

// The fields hold twelve switches and not the text of the month field, so the range "3-5" cannot
// be written back as typed. The list "3,4,5" names the same months, and the full set of weekdays
// returns to "*".
TEST_F(CronEditorFileTest, MonthsGivenAsARangeAreSavedAsAList) {
  EditorList list = Open("RUN 1 * 8 30 3-5 * a.exe\r\n", 0);
  CronFields fields;
  ASSERT_TRUE(LoadScheduleLine(list.lines[0], fields));
  EXPECT_EQ(Numbers(fields.months), "3,4,5");
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::Written);
  EXPECT_EQ(File(), "RUN 1 * 8 30 3,4,5 * a.exe\r\n");
}

// The program is tested for emptiness before trimming. Three blanks pass, and trimming the
// composed line then leaves "KILL 1 2 3 * *" with no target.
TEST_F(CronEditorFileTest, SaveNeedsAProgramButBlanksCountAsOne) {
  File() = "KILL * * * * * a.exe\r\n";
  EditorList list = Load();
  CronFields fields = Fields(kKill, 0, "1", "2", "3", {}, {}, "");
  EXPECT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::MissingProgram);
  EXPECT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.selected, -1);
  EXPECT_EQ(files.replaced, 0);

  fields.program = "   ";
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::Written);
  EXPECT_EQ(File(), "KILL * * * * * a.exe\r\nKILL 1 2 3 * *\r\n");
}

TEST_F(CronEditorFileTest, AFileThatCannotBeWrittenStaysAsItWasAndTheLineStaysSelected) {
  const std::string before = "KILL * * * * * a.exe\r\n&LOG * * 0 * * C:\\hidden.log\r\n";
  File() = before;
  EditorList list = Load();
  // From here on replacing the file fails. Reading still works, so the list can go on showing what
  // the file holds.
  files.failWrites = true;

  CronFields fields = Fields(kKill, 0, "", "", "", {}, {}, "b.exe");
  EXPECT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::NotWritten);
  EXPECT_EQ(list.lines, std::vector<std::string>{"KILL * * * * * a.exe"}) << "the list shows the file";
  EXPECT_EQ(list.selected, -1) << "a new line stays new";
  list.selected = 0;
  EXPECT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::NotWritten);
  EXPECT_EQ(list.selected, 0) << "so that Save can be pressed again";
  EXPECT_EQ(DeleteEditorLine(files, codePages, kFile, list), EditorChange::NotWritten);
  EXPECT_EQ(list.lines, std::vector<std::string>{"KILL * * * * * a.exe"});
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(File(), before);

  files.failWrites = false;  // once writable, the same Save goes through
  ASSERT_EQ(SaveEditorLine(files, codePages, kFile, fields, list), EditorChange::Written);
  EXPECT_EQ(File(), "KILL * * * * * b.exe\r\n&LOG * * 0 * * C:\\hidden.log\r\n");
  EXPECT_EQ(EditorChangeMessage(EditorChange::NotWritten, kFile),
            "Unable to write the schedule file C:\\TOOLS\\WATCH.sch");
}

// If Save wrote back the lines the dialog was opened with, a one-shot line already carried out
// would return to the file and run again.
TEST_F(CronEditorFileTest, AOneShotLineCarriedOutWhileOpenStaysGoneAfterSave) {
  const std::string oneShot = "#KILL 14 9 30 6 * NOTEPAD.EXE";
  const std::string bytes =
      "KILL * * * * * a.exe\r\n" + oneShot + "\r\n&LOG * * * * * h.log\r\nKILL * * * * * b.exe\r\n" + oneShot + "\r\n";
  // The listed lines are a.exe, the one-shot, b.exe and the one-shot again. Removing both copies
  // moves b.exe from number 2 to 1, leaves a.exe at 0, and takes the selection away from the
  // one-shot at 1.
  const struct { int selected, after; } cases[] = {{-1, -1}, {0, 0}, {1, -1}, {2, 1}};
  for (const auto& c : cases) {
    EditorList list = Open(bytes, c.selected);
    // What the dispatcher does while the dialog is open.
    ASSERT_EQ(RemoveScheduleLine(files, codePages, kFile, oneShot), LineRemoval::Removed);
    // Must come after the removal and before the Save: it carries the selection over by line,
    // where the old number 2 would lie past the end of the shortened list.
    list = FollowScheduleFile(files, codePages, kFile, list);
    EXPECT_EQ(list.lines, (std::vector<std::string>{"KILL * * * * * a.exe", "KILL * * * * * b.exe"}));
    EXPECT_EQ(list.selected, c.after) << "selected " << c.selected;

    ASSERT_EQ(SaveEditorLine(files, codePages, kFile, Fields(kLog, 0, "", "", "", {}, {}, "c.log"), list),
              EditorChange::Written);
    EXPECT_EQ(File().find("#KILL"), std::string::npos) << File();
    EXPECT_NE(File().find("&LOG * * * * * h.log\r\n"), std::string::npos) << File();
  }
}

}  // namespace
