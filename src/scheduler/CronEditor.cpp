#include "scheduler/CronEditor.h"

#include <algorithm>

#include "scheduler/ScheduleLine.h"

namespace {

const std::array<std::string, 5> kActionWords = {"KILL", "RUN", "LOG", "HIDE", "SHOW"};

// The items of a multiple-selection list as a field: "*" for none or all.
template <size_t N>
std::string SelectionField(const std::array<bool, N>& selected) {
  std::string field;
  for (size_t k = 0; k < N; ++k)
    if (selected[k]) field += std::to_string(k + 1) + ",";
  if (field.empty() || std::all_of(selected.begin(), selected.end(), [](bool each) { return each; })) return "* ";
  field.back() = ' ';
  return field;
}

template <size_t N>
void SelectFromField(const std::string& field, std::array<bool, N>& selected) {
  FieldSet set;
  ParseFieldSet(field, set);
  for (size_t k = 0; k < N; ++k) selected[k] = set[static_cast<int>(k) + 1];
}

bool WriteEditorList(Files& files, const std::string& scheduleFile, const EditorList& list) {
  return ReplaceScheduleText(files, scheduleFile, EditorScheduleText(list.lines));
}

bool HasSelection(const EditorList& list) {
  return list.selected >= 0 && list.selected < static_cast<int>(list.lines.size());
}

}  // namespace

std::string ScheduleNotWrittenMessage(const std::string& fileName) {
  return "Unable to write the schedule file " + fileName;
}

EditorList LoadEditorList(const Files& files, const std::string& fileName) {
  EditorList list;
  std::string bytes;
  if (!files.Read(fileName, bytes)) return list;
  ForEachScheduleLine(bytes, [&list](std::string_view line) {
    if (!line.empty() && line.front() != '&') list.lines.emplace_back(line);
  });
  return list;
}

bool LoadScheduleLine(const std::string& line, CronFields& fields) {
  std::string rest = line;
  std::string word;
  NextToken(rest, word);
  const auto found = std::find(kActionWords.begin(), kActionWords.end(), word);
  if (found == kActionWords.end()) return false;

  fields.action = static_cast<int>(found - kActionWords.begin());
  if (fields.action == kStartItem) fields.showMode = std::min<int32_t>(NextNumber(rest), kShowModeItems - 1);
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
  for (char c : text)
    if (IsDecimalDigit(c) || c == '*' || c == ',' || c == '-') kept += c;
  return kept.find('*') == std::string::npos ? kept : "*";
}

void ClearFields(CronFields& fields) {
  const int showMode = fields.showMode;
  fields = CronFields();
  fields.showMode = showMode;
}

std::string ComposeScheduleLine(const CronFields& fields) {
  std::string line = kActionWords.at(static_cast<size_t>(fields.action)) + " ";
  if (ShowModeEnabled(fields.action)) line += std::to_string(fields.showMode) + " ";
  for (const std::string* box : {&fields.days, &fields.hours, &fields.minutes})
    line += box->empty() ? "* " : *box + " ";
  line += SelectionField(fields.months);
  line += SelectionField(fields.weekdays);
  line += fields.program;
  return line;
}

std::string EditorScheduleText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += Trimmed(line);
    text += "\r\n";
  }
  return text;
}

EditorSave SaveEditorLine(Files& files, const std::string& scheduleFile, const CronFields& fields, EditorList& list) {
  if (fields.program.empty()) return EditorSave::MissingProgram;
  std::string line = ComposeScheduleLine(fields);
  if (HasSelection(list)) {
    list.lines[list.selected] = std::move(line);
  } else {
    list.lines.push_back(std::move(line));
    list.selected = static_cast<int>(list.lines.size()) - 1;
  }
  return WriteEditorList(files, scheduleFile, list) ? EditorSave::Written : EditorSave::NotWritten;
}

bool DeleteEditorLine(Files& files, const std::string& scheduleFile, EditorList& list) {
  if (HasSelection(list)) list.lines.erase(list.lines.begin() + list.selected);
  list.selected = -1;
  return WriteEditorList(files, scheduleFile, list);
}

void DropCarriedOutLine(EditorList& list, const std::string& line) {
  const std::string gone(Trimmed(line));
  std::vector<std::string> kept;
  int selected = -1;
  for (int i = 0; i < static_cast<int>(list.lines.size()); ++i) {
    if (Trimmed(list.lines[i]) == gone) continue;
    if (i == list.selected) selected = static_cast<int>(kept.size());
    kept.push_back(std::move(list.lines[i]));
  }
  list.lines = std::move(kept);
  list.selected = selected;
}
