// The schedule file's reader on arbitrary bytes: the line splitter, whole
// and in pieces of any size, against a plain reading a character at a time,
// and the host's file access, which must give back every byte it was given.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StdioFiles.h"
#include "scheduler/ScheduleLine.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A line ends at CR, with an LF right after it belonging to the same end, or
// at a bare LF; Ctrl-Z ends the file; a last line without an end counts.
std::vector<std::string> PlainLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < bytes.size() && bytes[i] != 26; ++i) {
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

std::vector<std::string> SplitInPieces(std::string_view bytes, size_t pieceSize) {
  std::vector<std::string> lines;
  auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
  ScheduleLineSplitter splitter;
  for (size_t start = 0; start < bytes.size(); start += pieceSize) splitter.Add(bytes.substr(start, pieceSize), keep);
  splitter.Finish(keep);
  return lines;
}

std::string folder;

void RemoveFolder() {
  for (const char* name : {"/S.sch", "/S.tmp", "/S.sch.tmp"}) std::remove((folder + name).c_str());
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

  const size_t seed = size > 0 ? data[0] : 0;
  for (size_t pieceSize : {size_t{1}, size_t{2}, size_t{3}, 1 + seed % 17, size + 1})
    Check(SplitInPieces(bytes, pieceSize) == plain);

  // Through the host's files: written in two steps, read back whole and in
  // pieces.
  StdioFiles files;
  const std::string path = Folder() + "/S.sch";
  const size_t cut = size / 2;
  Check(files.Replace(path, Folder() + "/S.tmp", bytes.substr(0, cut)));
  Check(files.Append(path, bytes.substr(cut)));
  Check(!files.Exists(Folder() + "/S.tmp") && !files.Exists(AppendTemporaryPath(path)));
  std::string read = "left over";
  Check(files.Read(path, read) && read == bytes);
  std::string pieces;
  std::vector<std::string> lines;
  ScheduleLineSplitter splitter;
  auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
  Check(files.ReadPieces(path, [&](std::string_view piece) {
    pieces.append(piece);
    splitter.Add(piece, keep);
  }));
  splitter.Finish(keep);
  Check(pieces == bytes && lines == plain);
  return 0;
}
