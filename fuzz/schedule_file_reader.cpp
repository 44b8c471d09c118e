// The schedule file's reader on arbitrary bytes, against a plain reading a
// character at a time, and the host's file access, which must give back
// every byte it was given.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PathName.h"
#include "platform/SystemFiles.h"
#include "scheduler/ScheduleLine.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A line ends at CR, with an LF right after it belonging to the same end, or
// at a bare LF; Ctrl-Z ends the file; a last line without an end counts; a
// UTF-8 byte-order mark at the very start is no part of the first line.
std::vector<std::string> PlainLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  const size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  for (size_t i = start; i < bytes.size() && bytes[i] != 26; ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

std::string folder;

void RemoveFolder() {
  for (const char* name : {"/S.sch", "/S.tmp"}) std::remove((folder + name).c_str());
  std::remove(folder.c_str());
}

// One folder for the whole run, in memory where the host has it, removed
// when the run ends.
const std::string& Folder() {
  if (folder.empty()) {
    char pattern[] = "/dev/shm/vantor-fuzz-XXXXXX";
    char fallback[] = "/tmp/vantor-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) made = mkdtemp(fallback);
    Check(made != nullptr);
    folder = made;
    std::atexit(RemoveFolder);
  }
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> plain = PlainLines(bytes);

  std::vector<std::string> whole;
  ForEachScheduleLine(bytes, [&whole](std::string_view line) { whole.emplace_back(line); });
  Check(whole == plain);
  const std::vector<std::string_view> views = ScheduleLinesOf(bytes);
  Check(views.size() == plain.size());
  for (size_t i = 0; i < views.size(); ++i) Check(views[i] == plain[i]);
  Check(ScheduleTextEnd(bytes) == std::min(bytes.find('\x1A'), bytes.size()));

  // Through the host's files: written in two steps, read back whole.
  SystemFiles files;
  const std::string path = Folder() + "/S.sch";
  const size_t cut = size / 2;
  Check(files.Replace(path, bytes.substr(0, cut)));
  Check(files.AppendByRewriting(path, bytes.substr(cut)));
  Check(!files.Exists(TemporaryFileName(path)));
  std::string read = "left over";
  Check(files.Read(path, read) && read == bytes);
  return 0;
}
