// The schedule file's encoding on arbitrary bytes: the UTF-8 check against
// the table of well-formed sequences written out byte by byte, and, for a
// file taken in the old code page (the fake's), that a line read converted
// is written back to its bytes, and that a rewrite that turns the file to
// UTF-8 keeps what every line says.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fakes/FakePlatform.h"
#include "scheduler/ScheduleEncoding.h"
#include "scheduler/ScheduleLine.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool In(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The well-formed byte sequences, lead byte by lead byte.
bool PlainIsUtf8(std::string_view bytes) {
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  while (i < bytes.size()) {
    const unsigned char lead = at(i);
    unsigned char low = 0x80, high = 0xBF;
    size_t length = 0;
    if (lead <= 0x7F) {
      length = 1;
    } else if (In(lead, 0xC2, 0xDF)) {
      length = 2;
    } else if (In(lead, 0xE0, 0xEF)) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (In(lead, 0xF0, 0xF4)) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    if (length > 1 && !In(at(i + 1), low, high)) return false;
    for (size_t k = 2; k < length; ++k)
      if (!In(at(i + k), 0x80, 0xBF)) return false;
    i += length;
  }
  return true;
}

// What every line of the file says, as `coding` reads it.
std::string Meaning(const ScheduleCoding& coding, const std::string& bytes) {
  std::string buffer;
  std::string lines;
  ForEachScheduleLine(coding.ReadFile(bytes, buffer), [&lines](std::string_view line) {
    lines.append(line);
    lines += '\n';
  });
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(IsUtf8(bytes) == PlainIsUtf8(bytes));

  // The bytes as those of a file read in the old code page.
  const FakeCodePages codePages;
  const ScheduleCoding oldFile(codePages, "\xFF");
  std::string buffer;
  Check(IsUtf8(oldFile.ReadFile(bytes, buffer)));
  for (std::string_view line : ScheduleLinesOf(bytes)) {
    if (line.find(static_cast<char>(FakeCodePages::kLostByte)) != std::string_view::npos) continue;
    std::string written;
    Check(oldFile.WriteLine(oldFile.ReadLine(line, buffer), written));
    Check(written == line);
  }
  const std::string meant = Meaning(oldFile, bytes);
  // As the new text of such a file, and turned to UTF-8: every line says
  // what it said.
  std::string text = bytes;
  Check(oldFile.Finish(text));
  Check(Meaning(ScheduleCoding(codePages, text), text) == meant);
  ScheduleCoding turned = oldFile;
  std::string marked = bytes;
  Check(turned.TurnToMarkedUtf8(marked));
  Check(ScheduleEncodingOf(marked, codePages) == ScheduleEncoding::kUtf8);
  Check(Meaning(turned, marked) == meant);
  return 0;
}
