#include "scheduler/CronEditor.h"

#include <algorithm>

#include "base/PlainText.h"
#include "scheduler/ScheduleLine.h"

namespace {

// The position is the action number: RUN must stay at index 1 to match kStartItem.
const std::array<std::string, 5> kActionWords = {"KILL", "RUN", "LOG", "HIDE", "SHOW"};

// The items of a multiple-selection list as a field: "*" for none or all.
template <size_t N>
std::string SelectionField(const std::array<bool, N>& selected) {
  std::string field;
  for (size_t k = 0; k < N; ++k)
    if (selected[k]) field += std::to_string(k + 1) + ",";
  if (field.empty() || std::all_of(selected.begin(), selected.end(), [](bool each) { return each; })) return "* ";
  // The last comma becomes the blank that ends the field: items 0 and 2 give "1,3," and then "1,3
  // ".
  field.back() = ' ';
  return field;
}

template <size_t N>
void SelectFromField(const std::string& field, std::array<bool, N>& selected) {
  FieldSet set;
  ParseFieldSet(field, set);
  for (size_t k = 0; k < N; ++k) selected[k] = set[static_cast<int>(k) + 1];
}

bool HasSelection(const EditorList& list) {
  return list.selected >= 0 && list.selected < static_cast<int>(list.lines.size());
}

// Calls `each` with every line the list shows (not empty, not hidden): its
// bytes in the file, and its text as read.
template <class F>
void ForEachListedLine(std::string_view bytes, const ScheduleCoding& coding, F&& each) {
  std::string buffer;
  ForEachScheduleLine(bytes, [&](std::string_view line) {
    if (!line.empty() && line.front() != '&') each(line, coding.ReadLine(line, buffer));
  });
}

// Past the line end that follows `at`, as the file's reader ends lines.
size_t PastLineEnd(std::string_view bytes, size_t at) {
  const size_t textEnd = ScheduleTextEnd(bytes);
  if (at >= textEnd) return at;
  if (bytes[at] == '\r') return at + 1 < textEnd && bytes[at + 1] == '\n' ? at + 2 : at + 1;
  return bytes[at] == '\n' ? at + 1 : at;
}

// The file as it stands; an absent file is an empty one. False when it is
// there but cannot be read, which must not be taken for empty.
bool ReadScheduleAsItStands(const Files& files, const std::string& scheduleFile, std::string& bytes) {
  bytes.clear();
  return files.Read(scheduleFile, bytes) || !files.Exists(scheduleFile);
}

EditorList ListedWithSelection(std::string_view bytes, const CodePages& codePages, int selected) {
  EditorList list = EditorListOf(bytes, ScheduleCoding(codePages, bytes));
  list.selected = selected;
  return list;
}

}  // namespace

std::string ScheduleNotWrittenMessage(const std::string& fileName) {
  return "Unable to write the schedule file " + fileName;
}

std::string EditorChangeMessage(EditorChange change, const std::string& scheduleFile) {
  if (change == EditorChange::NotWritten) return ScheduleNotWrittenMessage(scheduleFile);
  if (change == EditorChange::LineGone) return kLineGoneMessage;
  return "";
}

EditorList LoadEditorList(const Files& files, const CodePages& codePages, const std::string& fileName) {
  std::string bytes;
  if (!files.Read(fileName, bytes)) return EditorList();
  return EditorListOf(bytes, ScheduleCoding(codePages, bytes));
}

EditorList EditorListOf(std::string_view bytes, const ScheduleCoding& coding) {
  EditorList list;
  ForEachListedLine(bytes, coding, [&list](std::string_view, std::string_view text) { list.lines.emplace_back(text); });
  return list;
}

bool LoadScheduleLine(const std::string& line, CronFields& fields) {
  std::string rest = line;
  std::string word;
  NextToken(rest, word);
  const auto found = std::find(kActionWords.begin(), kActionWords.end(), word);
  if (found == kActionWords.end()) return false;

  fields.action = static_cast<int>(found - kActionWords.begin());
  // Only RUN lines carry this number. Reading it for another action would take the days field
  // instead. A 9 becomes 4.
  if (fields.action == kStartItem) fields.showMode = std::min<int32_t>(NextNumber(rest), kShowModeItems - 1);
  // "RUN 2 * 8 30 * 2 calc.exe" has by now given show mode 2; next come days "*", hours "8",
  // minutes "30", months "*" and weekdays "2", and the rest is the program.
  NextToken(rest, fields.days);
  NextToken(rest, fields.hours);
  NextToken(rest, fields.minutes);
  NextToken(rest, word);
  SelectFromField(word, fields.months);
  NextToken(rest, word);
  SelectFromField(word, fields.weekdays);
  fields.program = std::string(Trimmed(rest));
  return true;
}

std::string FilterFieldText(const std::string& text) {
  std::string kept;
  bool star = false, digit = false;
  for (char c : text) {
    digit = digit || IsDecimalDigit(c);
    star = star || c == '*';
    if (IsDecimalDigit(c) || c == ',' || c == '-') kept += c;
  }
  return star && !digit ? "*" : kept;
}

void ClearFields(CronFields& fields) {
  const int showMode = fields.showMode;
  fields = CronFields();
  fields.showMode = showMode;
}

std::string ComposeScheduleLine(const CronFields& fields) {
  // at() throws std::out_of_range for an action outside 0 to 4; a negative one turns into a huge
  // index.
  std::string line = kActionWords.at(static_cast<size_t>(fields.action)) + " ";
  if (ShowModeEnabled(fields.action)) line += std::to_string(fields.showMode) + " ";
  // An empty box must still give a word, or every later field would move one place forward on
  // loading.
  for (const std::string* box : {&fields.days, &fields.hours, &fields.minutes})
    line += box->empty() ? "* " : *box + " ";
  line += SelectionField(fields.months);
  line += SelectionField(fields.weekdays);
  line += fields.program;
  return line;
}

bool FindEditorLine(std::string_view bytes, const ScheduleCoding& coding, const EditorList& list,
                    EditorLinePlace& place) {
  if (!HasSelection(list)) return false;
  const std::string_view wanted = Trimmed(list.lines[list.selected]);
  int twinsBefore = 0;
  for (int i = 0; i < list.selected; ++i)
    if (Trimmed(list.lines[i]) == wanted) ++twinsBefore;

  int twinsSeen = 0, listed = 0;
  ForEachListedLine(bytes, coding, [&](std::string_view line, std::string_view text) {
    if (twinsSeen <= twinsBefore && Trimmed(text) == wanted) {
      place.begin = static_cast<size_t>(line.data() - bytes.data());
      place.end = place.begin + line.size();
      place.listed = listed;
      ++twinsSeen;
    }
    ++listed;
  });
  if (twinsSeen == 0) return false;
  place.next = PastLineEnd(bytes, place.end);
  return true;
}

std::string EditorScheduleText(std::string_view bytes, size_t begin, size_t end, std::string_view put) {
  std::string text;
  text.reserve(bytes.size() - (end - begin) + put.size());
  text.append(bytes.substr(0, begin));
  text.append(put);
  text.append(bytes.substr(end));
  // A line that comes first with the bytes of a byte-order mark keeps them
  // only behind a real one, which every reader passes over.
  if (ByteOrderMarkOf(bytes).empty() && !ByteOrderMarkOf(text).empty()) text.insert(0, kByteOrderMark);
  return text;
}

EditorChange SaveEditorLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                            const CronFields& fields, EditorList& list) {
  if (fields.program.empty()) return EditorChange::MissingProgram;
  std::string bytes;
  if (!ReadScheduleAsItStands(files, scheduleFile, bytes)) return EditorChange::NotWritten;

  ScheduleCoding coding(codePages, bytes);
  const std::string line(Trimmed(ComposeScheduleLine(fields)));
  std::string written;
  // Where the old code page has no place for the line, every line goes to
  // UTF-8 rather than any letter to a question mark.
  if (!coding.WriteLine(line, written)) {
    if (!coding.TurnToMarkedUtf8(bytes)) return EditorChange::NotWritten;
    written = line;
  }
  EditorLinePlace place;
  std::string text;
  int meantFor = -1;  // the list's line the change was for, when not written
  if (HasSelection(list)) {
    if (!FindEditorLine(bytes, coding, list, place)) {
      list = ListedWithSelection(bytes, codePages, -1);
      return EditorChange::LineGone;
    }
    meantFor = place.listed;
    text = EditorScheduleText(bytes, place.begin, place.end, written);
  } else {
    // After the last line, which gets an end first when it has none, and
    // before a Ctrl-Z, behind which no reader would see it.
    const size_t textEnd = ScheduleTextEnd(bytes);
    const bool ended =
        textEnd == ByteOrderMarkOf(bytes).size() || bytes[textEnd - 1] == '\r' || bytes[textEnd - 1] == '\n';
    const std::string added = (ended ? "" : kLineEnd) + written + kLineEnd;
    place.listed = static_cast<int>(EditorListOf(bytes, coding).lines.size());
    text = EditorScheduleText(bytes, textEnd, textEnd, added);
  }
  if (!coding.Finish(text) || !files.Replace(scheduleFile, text)) {
    list = ListedWithSelection(bytes, codePages, meantFor);
    return EditorChange::NotWritten;
  }
  list = ListedWithSelection(text, codePages, place.listed);
  return EditorChange::Written;
}

EditorChange DeleteEditorLine(Files& files, const CodePages& codePages, const std::string& scheduleFile,
                              EditorList& list) {
  std::string bytes;
  if (!ReadScheduleAsItStands(files, scheduleFile, bytes)) return EditorChange::NotWritten;
  const ScheduleCoding coding(codePages, bytes);
  EditorLinePlace place;
  if (!FindEditorLine(bytes, coding, list, place)) {
    const bool selected = HasSelection(list);
    list = ListedWithSelection(bytes, codePages, -1);
    return selected ? EditorChange::LineGone : EditorChange::NothingToDo;
  }
  std::string text = EditorScheduleText(bytes, place.begin, place.next, "");
  if (!coding.Finish(text) || !files.Replace(scheduleFile, text)) {
    list = ListedWithSelection(bytes, codePages, place.listed);
    return EditorChange::NotWritten;
  }
  list = ListedWithSelection(text, codePages, -1);
  return EditorChange::Written;
}

EditorList FollowScheduleFile(const Files& files, const CodePages& codePages, const std::string& scheduleFile,
                              const EditorList& list) {
  std::string bytes;
  if (!ReadScheduleAsItStands(files, scheduleFile, bytes)) return list;
  EditorLinePlace place;
  const bool found = FindEditorLine(bytes, ScheduleCoding(codePages, bytes), list, place);
  return ListedWithSelection(bytes, codePages, found ? place.listed : -1);
}
