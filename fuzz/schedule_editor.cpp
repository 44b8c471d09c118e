// The editor's rules on arbitrary schedule files: nothing may crash, a
// loaded line composes into one that loads the same fields again, and Save
// and Delete change the one line they are for and no other.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "scheduler/CronEditor.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// None selected saves as "*", which loads as all selected.
template <size_t N>
std::array<bool, N> AsSaved(std::array<bool, N> selected) {
  bool any = false;
  for (bool each : selected) any = any || each;
  if (!any) selected.fill(true);
  return selected;
}

std::string AsSaved(const std::string& box) { return box.empty() ? "*" : box; }

void CheckComposedLineLoadsTheSame(const CronFields& loaded) {
  CronFields again;
  Check(LoadScheduleLine(ComposeScheduleLine(loaded), again));
  Check(again.action == loaded.action);
  if (ShowModeEnabled(loaded.action)) Check(again.showMode == loaded.showMode);
  Check(loaded.showMode >= 0 && loaded.showMode < 5);  // Normal, Back, Hidden, Max-d, Min-d
  Check(again.days == AsSaved(loaded.days) && again.hours == AsSaved(loaded.hours) &&
        again.minutes == AsSaved(loaded.minutes));
  Check(again.months == AsSaved(loaded.months) && again.weekdays == AsSaved(loaded.weekdays));
  Check(again.program == loaded.program);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string file = "S.sch";
  MemoryFiles files;
  files.files[file] = bytes;
  FakeCodePages codePages;

  EditorList list = LoadEditorList(files, codePages, file);
  for (const std::string& line : list.lines) {
    Check(!line.empty() && line[0] != '&');
    CronFields fields;
    if (LoadScheduleLine(line, fields)) CheckComposedLineLoadsTheSame(fields);

    std::string filtered = FilterFieldText(line);
    Check(FilterFieldText(filtered) == filtered);
    Check(filtered == "*" || filtered.find('*') == std::string::npos);
  }

  // Delete with nothing selected writes nothing.
  Check(DeleteEditorLine(files, codePages, file, list) == EditorChange::NothingToDo);
  Check(files.files[file] == bytes && files.replaced == 0);
  Check(list.lines == LoadEditorList(files, codePages, file).lines);

  // Each change touches its one line: the list that follows is the one
  // before with that entry changed, and every other byte of the file stays.
  const std::vector<std::string> before = list.lines;
  CronFields fields;
  fields.program = "P.EXE";
  const std::string composed(Trimmed(ComposeScheduleLine(fields)));
  Check(SaveEditorLine(files, codePages, file, fields, list) == EditorChange::Written);
  std::vector<std::string> expectedAfter = before;
  expectedAfter.push_back(composed);
  Check(list.lines == expectedAfter && list.selected == static_cast<int>(before.size()));
  Check(LoadEditorList(files, codePages, file).lines == list.lines);

  if (!before.empty()) {
    const int chosen = static_cast<int>(size % before.size());
    list.selected = chosen;
    fields.program = "Q.EXE";
    Check(SaveEditorLine(files, codePages, file, fields, list) == EditorChange::Written);
    expectedAfter[chosen] = std::string(Trimmed(ComposeScheduleLine(fields)));
    Check(list.lines == expectedAfter && list.selected == chosen);
    Check(DeleteEditorLine(files, codePages, file, list) == EditorChange::Written);
    expectedAfter.erase(expectedAfter.begin() + chosen);
    Check(list.lines == expectedAfter && list.selected == -1);
    Check(LoadEditorList(files, codePages, file).lines == expectedAfter);

    // The one-shot removal: the list follows the file, the selection with it.
    list.selected = 0;
    const std::string gone = list.lines[0];
    RemoveScheduleLine(files, codePages, file, gone);
    list = FollowScheduleFile(files, codePages, file, list);
    Check(list.lines == LoadEditorList(files, codePages, file).lines);
    Check(std::find(list.lines.begin(), list.lines.end(), gone) == list.lines.end());
    Check(list.selected == -1 || Trimmed(list.lines[list.selected]) == Trimmed(gone));
  }
  return 0;
}
