#include "scheduler/DueOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101;

// Up to eight bytes from `p`, zeros past `size`.
uint64_t Word(const char* p, size_t size) {
  uint64_t word = 0;
  if (size >= 8)
    std::memcpy(&word, p, 8);
  else
    for (size_t i = 0; i < size; ++i) word |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return word;
}

// Each of the eight bytes that is an ASCII capital gets its small letter.
uint64_t FoldAsciiCase(uint64_t word) {
  const uint64_t low = word & (0x7F * kEachByte);
  const uint64_t fromA = low + (0x80 - 'A') * kEachByte;      // top bit: at least "A"
  const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEachByte;  // top bit: past "Z"
  const uint64_t capitals = fromA & ~pastZ & ~word & (0x80 * kEachByte);
  return word | capitals >> 2;
}

uint32_t HashFoldingAsciiCase(std::string_view text) {
  uint64_t hash = text.size();
  for (size_t at = 0; at < text.size(); at += 8) {
    hash = (hash ^ FoldAsciiCase(Word(text.data() + at, text.size() - at))) * 0x9E3779B97F4A7C15;
    hash ^= hash >> 29;
  }
  return static_cast<uint32_t>(hash ^ hash >> 32);
}

bool EqualFoldingAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t at = 0; at < a.size(); at += 8) {
    if (FoldAsciiCase(Word(a.data() + at, a.size() - at)) != FoldAsciiCase(Word(b.data() + at, b.size() - at)))
      return false;
  }
  return true;
}

}  // namespace

void DistinctLines::Add(std::string_view line) {
  const uint32_t hash = HashFoldingAsciiCase(line);
  if (HasAsciiTwin(line, hash)) return;
  if (keyed_ && !collation_.AppendSortKeyIgnoringCase(line, keys_)) {
    keyed_ = false;
    keys_.clear();
    keyEnds_.clear();
  }
  if (keyed_) keyEnds_.push_back(keys_.size());
  text_.append(line);
  lineEnds_.push_back(text_.size());
  Keep(hash, lineEnds_.size() - 1);
}

void DistinctLines::Clear() {
  keyed_ = true;
  text_.clear();
  lineEnds_.clear();
  keys_.clear();
  keyEnds_.clear();
  slots_.clear();
}

bool DistinctLines::HasAsciiTwin(std::string_view line, uint32_t hash) const {
  if (slots_.empty()) return false;
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask; slots_[at].linePlusOne != 0; at = (at + 1) & mask) {
    if (slots_[at].hash == hash && EqualFoldingAsciiCase(Line(slots_[at].linePlusOne - 1), line)) return true;
  }
  return false;
}

void DistinctLines::Keep(uint32_t hash, size_t line) {
  if (2 * (line + 1) > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (slots_[at].linePlusOne != 0) at = (at + 1) & mask;
  slots_[at] = {hash, static_cast<uint32_t>(line + 1)};
}

void DistinctLines::Grow() {
  std::vector<Slot> old(std::max<size_t>(16, 2 * slots_.size()));
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.linePlusOne == 0) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].linePlusOne != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

std::string_view DistinctLines::Line(size_t index) const {
  const size_t start = index == 0 ? 0 : lineEnds_[index - 1];
  return std::string_view(text_).substr(start, lineEnds_[index] - start);
}

std::string_view DistinctLines::Key(size_t index) const {
  const size_t start = index == 0 ? 0 : keyEnds_[index - 1];
  return std::string_view(keys_).substr(start, keyEnds_[index] - start);
}

std::vector<std::string_view> DistinctLines::SortedByComparisons() const {
  std::vector<std::string_view> lines;
  lines.reserve(lineEnds_.size());
  for (size_t i = 0; i < lineEnds_.size(); ++i) lines.push_back(Line(i));
  std::stable_sort(lines.begin(), lines.end(),
                   [this](std::string_view a, std::string_view b) { return collation_.CompareIgnoringCase(a, b) < 0; });
  lines.erase(
      std::unique(lines.begin(), lines.end(),
                  [this](std::string_view a, std::string_view b) { return collation_.CompareIgnoringCase(a, b) == 0; }),
      lines.end());
  return lines;
}

std::vector<std::string_view> DistinctLines::Sorted() const {
  if (!keyed_) return SortedByComparisons();
  // Due lines mostly share a long start (action, fields, folder), and so do
  // their keys: each key is ordered first by the eight bytes after the start
  // that all share, read as one big-endian number, and only ties compare the
  // rest.
  const size_t count = keyEnds_.size();
  size_t shared = count == 0 ? 0 : Key(0).size();
  for (size_t i = 1; i < count && shared > 0; ++i) {
    const std::string_view first = Key(0), key = Key(i);
    if (key.size() >= shared && std::memcmp(first.data(), key.data(), shared) == 0) continue;
    shared = std::min(shared, key.size());
    shared =
        static_cast<size_t>(std::mismatch(first.begin(), first.begin() + shared, key.begin()).first - first.begin());
  }
  struct Entry {
    uint64_t head;  // zeros past the end of the key
    uint32_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::string_view rest = Key(i).substr(shared);
    uint64_t head = 0;
    for (size_t j = 0; j < 8; ++j) head = head << 8 | (j < rest.size() ? static_cast<unsigned char>(rest[j]) : 0u);
    entries.push_back({head, static_cast<uint32_t>(i)});
  }
  // By the heads, a byte at a time from the last; each pass keeps the order
  // of the one before, so equal heads stay in the order the lines came in. A
  // byte that all heads share takes no pass.
  std::vector<Entry> sorted(count);
  for (int shift = 0; shift < 64; shift += 8) {
    size_t starts[257] = {};
    for (const Entry& entry : entries) ++starts[(entry.head >> shift & 0xFF) + 1];
    if (*std::max_element(starts + 1, starts + 257) == count) continue;
    for (int byte = 0; byte < 256; ++byte) starts[byte + 1] += starts[byte];
    for (const Entry& entry : entries) sorted[starts[entry.head >> shift & 0xFF]++] = entry;
    entries.swap(sorted);
  }
  // Then each run of equal heads by the rest of the keys, equal keys in the
  // order they came in; of those only the first is handed out.
  std::vector<std::string_view> lines;
  lines.reserve(count);
  for (auto run = entries.begin(); run != entries.end();) {
    const auto runEnd = std::find_if(run, entries.end(), [run](const Entry& entry) { return entry.head != run->head; });
    const auto rest = [this, shared](const Entry& entry) { return Key(entry.index).substr(shared); };
    if (runEnd - run > 1)
      std::stable_sort(run, runEnd, [&rest](const Entry& a, const Entry& b) { return rest(a) < rest(b); });
    for (auto entry = run; entry != runEnd; ++entry) {
      if (entry == run || rest(*entry) != rest(*(entry - 1))) lines.push_back(Line(entry->index));
    }
    run = runEnd;
  }
  return lines;
}
