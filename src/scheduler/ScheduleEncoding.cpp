#include "scheduler/ScheduleEncoding.h"

#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "scheduler/ScheduleLine.h"

namespace {

// The text of the file that its readers see.
std::string_view ReadText(std::string_view bytes) {
  const size_t start = ByteOrderMarkOf(bytes).size();
  return bytes.substr(start, ScheduleTextEnd(bytes) - start);
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
#ifdef __SSE2__
    // Schedules are mostly ASCII: sixteen bytes at a time keep the pass
    // small beside reading the file.
    while (end - p >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0) p += 16;
    if (p == end) break;
#endif
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    size_t continuations = 0;
    uint32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
      continuations = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      continuations = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      continuations = 3, code = lead & 0x07, least = 0x10000;
    } else {
      return false;  // a continuation byte without a lead, or 0xF8 and above
    }
    if (static_cast<size_t>(end - p) <= continuations) return false;
    for (size_t k = 1; k <= continuations; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[k] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    p += continuations + 1;
  }
  return true;
}

ScheduleEncoding ScheduleEncodingOf(std::string_view bytes, const CodePages& codePages) {
  if (!codePages.Utf8BesideOldCodePage()) return ScheduleEncoding::kAsItIs;
  return IsUtf8(ReadText(bytes)) ? ScheduleEncoding::kUtf8 : ScheduleEncoding::kOldCodePage;
}

std::string_view ScheduleCoding::ReadLine(std::string_view bytes, std::string& buffer) const {
  if (encoding_ != ScheduleEncoding::kOldCodePage) return bytes;
  buffer.clear();
  // Unconvertible bytes are still read, as they are, rather than lost.
  return codePages_->OldToUtf8(bytes, buffer) ? std::string_view(buffer) : bytes;
}

std::string_view ScheduleCoding::ReadFile(std::string_view bytes, std::string& buffer) const {
  if (encoding_ != ScheduleEncoding::kOldCodePage) return bytes;
  const std::string_view mark = ByteOrderMarkOf(bytes);
  buffer.assign(mark);
  return codePages_->OldToUtf8(bytes.substr(mark.size()), buffer) ? std::string_view(buffer) : bytes;
}

bool ScheduleCoding::WriteLine(std::string_view line, std::string& bytes) const {
  if (encoding_ == ScheduleEncoding::kOldCodePage) return codePages_->Utf8ToOld(line, bytes);
  bytes.append(line);
  return true;
}

bool ScheduleCoding::TurnToMarkedUtf8(std::string& bytes) {
  std::string marked(kByteOrderMark);
  // All of it, what follows a Ctrl-Z too, which no reader sees but stays.
  if (!codePages_->OldToUtf8(bytes.substr(ByteOrderMarkOf(bytes).size()), marked)) return false;
  bytes.swap(marked);
  encoding_ = ScheduleEncoding::kUtf8;
  return true;
}

bool ScheduleCoding::Finish(std::string& text) const {
  if (encoding_ != ScheduleEncoding::kOldCodePage) return true;
  const std::string_view read = ReadText(text);
  if (IsAscii(read) || !IsUtf8(read)) return true;
  ScheduleCoding turned = *this;
  return turned.TurnToMarkedUtf8(text);
}
