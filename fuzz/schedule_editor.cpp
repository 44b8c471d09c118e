// The editor's rules on arbitrary schedule files: nothing may crash, a
// loaded line composes into one that loads the same fields again, and what
// Save writes lists again as the trimmed lines.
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

  EditorList list = LoadEditorList(files, file);
  std::vector<std::string> expected;
  for (const std::string& line : list.lines) {
    Check(!line.empty() && line[0] != '&');
    CronFields fields;
    if (LoadScheduleLine(line, fields)) CheckComposedLineLoadsTheSame(fields);
    std::string trimmed(Trimmed(line));
    if (!trimmed.empty() && trimmed[0] != '&') expected.push_back(trimmed);

    std::string filtered = FilterFieldText(line);
    Check(FilterFieldText(filtered) == filtered);
    Check(filtered == "*" || filtered.find('*') == std::string::npos);
  }

  // Delete with nothing selected writes the list back as it stands.
  Check(DeleteEditorLine(files, file, list));
  Check(LoadEditorList(files, file).lines == expected);

  if (!list.lines.empty()) {
    list.selected = static_cast<int>(size % list.lines.size());
    const std::string gone = list.lines[size % list.lines.size()];
    DropCarriedOutLine(list, gone);
    Check(list.selected == -1);
    for (const std::string& line : list.lines) Check(Trimmed(line) != Trimmed(gone));
  }
  return 0;
}
