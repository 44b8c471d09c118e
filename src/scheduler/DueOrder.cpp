#include "scheduler/DueOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101;
// A place is a block's number above an offset of this many bits in it.
constexpr int kOffsetBits = 16;
constexpr size_t kBlockSize = size_t{1} << kOffsetBits;
// A kept line's record: three uint32_t (the line's size, the length of the
// start its key shares with the first key, the size of the key's rest), the
// line, the rest of the key.
constexpr size_t kRecordHeader = 3 * sizeof(uint32_t);

uint32_t Load32(const char* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

void Store32(char* p, size_t value) {
  const auto narrow = static_cast<uint32_t>(value);
  std::memcpy(p, &narrow, sizeof narrow);
}

uint64_t Load64(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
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

uint64_t Mixed(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15;
  return hash ^ hash >> 29;
}

// A text shorter than eight bytes as one word, zeros past its end; longer
// texts are read eight bytes at a time, the last eight overlapping the ones
// before, so that no byte is read alone.
uint64_t ShortWord(std::string_view text) {
  uint64_t word = 0;
  for (size_t i = 0; i < text.size(); ++i) word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return word;
}

uint32_t HashFoldingAsciiCase(std::string_view text) {
  // Setting bit 5 of every byte folds ASCII case in one step, and a few
  // other bytes with it: those lines share a hash and differ when compared.
  // Two lanes over alternate words: each multiply waits on every other one
  // rather than on the one before.
  constexpr uint64_t kBit5 = 0x20 * kEachByte;
  const char* const bytes = text.data();
  const size_t size = text.size();
  uint64_t even = size, odd = 0x243F6A8885A308D3;
  if (size < 8) {
    even = Mixed(even, ShortWord(text) | kBit5);
  } else {
    size_t at = 0;
    for (; at + 16 <= size; at += 16) {
      even = Mixed(even, Load64(bytes + at) | kBit5);
      odd = Mixed(odd, Load64(bytes + at + 8) | kBit5);
    }
    if (at + 8 <= size) {
      even = Mixed(even, Load64(bytes + at) | kBit5);
      at += 8;
    }
    if (at < size) odd = Mixed(odd, Load64(bytes + size - 8) | kBit5);
  }
  const uint64_t hash = Mixed(even, odd);
  return static_cast<uint32_t>(hash ^ hash >> 32);
}

bool EqualFoldingAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto equal = [](uint64_t wordA, uint64_t wordB) {
    return wordA == wordB || FoldAsciiCase(wordA) == FoldAsciiCase(wordB);
  };
  if (a.size() < 8) return equal(ShortWord(a), ShortWord(b));
  for (size_t at = 0; at + 8 < a.size(); at += 8) {
    if (!equal(Load64(a.data() + at), Load64(b.data() + at))) return false;
  }
  return equal(Load64(a.data() + a.size() - 8), Load64(b.data() + b.size() - 8));
}

// The length of the start `a` and `b` share.
size_t SharedStart(std::string_view a, std::string_view b) {
  const size_t most = std::min(a.size(), b.size());
  size_t at = 0;
  for (; at + 8 <= most; at += 8) {
    // The lowest byte that differs is the first one: the targets are all
    // little-endian.
    const uint64_t difference = Load64(a.data() + at) ^ Load64(b.data() + at);
    if (difference != 0) return at + static_cast<size_t>(__builtin_ctzll(difference) / 8);
  }
  while (at < most && a[at] == b[at]) ++at;
  return at;
}

struct HeadAndPlace {
  uint64_t head;
  uint32_t place;
};

// The eight bytes from `bytes` as one big-endian number.
uint64_t BigEndian(const char* bytes) {
  uint64_t number = 0;
  for (int i = 0; i < 8; ++i) number = number << 8 | static_cast<unsigned char>(bytes[i]);
  return number;
}

// By the heads from the byte at `shift` down, from the top byte: `count`
// entries at `from`, with as many at `to` to spare; the result ends at
// `from` or at `to` as `resultAtFrom` says. Each pass is stable and so is
// the insertion sort of small runs, so equal heads stay in the order they
// came in; a run stops being split once its heads differ in no byte left.
void SortFrom(HeadAndPlace* from, HeadAndPlace* to, size_t count, int shift, bool resultAtFrom) {
  if (count <= 16 || shift < 0) {
    for (size_t i = 1; i < count; ++i) {
      const HeadAndPlace entry = from[i];
      size_t at = i;
      for (; at > 0 && from[at - 1].head > entry.head; --at) from[at] = from[at - 1];
      from[at] = entry;
    }
    if (!resultAtFrom) std::copy(from, from + count, to);
    return;
  }
  uint32_t counts[256] = {};
  for (size_t i = 0; i < count; ++i) ++counts[from[i].head >> shift & 0xFF];
  if (counts[from[0].head >> shift & 0xFF] == count) return SortFrom(from, to, count, shift - 8, resultAtFrom);
  uint32_t starts[256], ends[256];
  uint32_t start = 0;
  for (int value = 0; value < 256; ++value) {
    starts[value] = start;
    start += counts[value];
    ends[value] = start;
  }
  // The first half fills each byte's range from its start and the second
  // half, read backwards, from its end: two chains of counters, neither
  // waiting on the other, where one stalls on a run of equal bytes.
  const size_t half = count / 2;
  for (size_t front = 0, back = count - 1; front < half; ++front, --back) {
    to[starts[from[front].head >> shift & 0xFF]++] = from[front];
    to[--ends[from[back].head >> shift & 0xFF]] = from[back];
  }
  if (count % 2 != 0) to[starts[from[half].head >> shift & 0xFF]] = from[half];
  start = 0;
  for (uint32_t values : counts) {
    if (values != 0) SortFrom(to + start, from + start, values, shift - 8, !resultAtFrom);
    start += values;
  }
}

void SortByHeads(std::vector<HeadAndPlace>& entries) {
  std::vector<HeadAndPlace> spare(entries.size());
  SortFrom(entries.data(), spare.data(), entries.size(), 56, true);
}

}  // namespace

void DistinctLines::Add(std::string_view line) {
  PendingLine& pending = pending_[pendingCount_++];
  pending.hash = HashFoldingAsciiCase(line);
  pending.start = pendingText_.size();
  pending.size = line.size();
  pendingText_.append(line);
  if (!slots_.empty()) __builtin_prefetch(&slots_[pending.hash & (slots_.size() - 1)]);
  if (pendingCount_ == kBatchSize) Settle();
}

void DistinctLines::Clear() {
  keyed_ = true;
  pendingCount_ = 0;
  pendingText_.clear();
  blocks_.clear();
  blockUsed_ = 0;
  blockSize_ = 0;
  kept_.clear();
  firstKey_.clear();
  sharedKeyStart_ = 0;
  slots_.clear();
}

void DistinctLines::Settle() {
  if (slots_.empty()) Grow();
  // In order: a twin may come later in the same batch.
  for (const PendingLine* line = pending_; line != pending_ + pendingCount_; ++line) {
    const std::string_view text(pendingText_.data() + line->start, line->size);
    const size_t slot = SlotFor(text, line->hash);
    if (slots_[slot].keptPlusOne == 0) Keep(text, line->hash, slot);
  }
  pendingCount_ = 0;
  pendingText_.clear();
}

size_t DistinctLines::SlotFor(std::string_view line, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t at = hash & mask;
  while (slots_[at].keptPlusOne != 0 &&
         !(slots_[at].hash == hash && EqualFoldingAsciiCase(Line(slots_[at].keptPlusOne - 1), line)))
    at = (at + 1) & mask;
  return at;
}

void DistinctLines::Keep(std::string_view line, uint32_t hash, size_t freeSlot) {
  key_.clear();
  if (keyed_ && !collation_.AppendSortKeyIgnoringCase(line, key_)) {
    keyed_ = false;
    key_.clear();
  }
  // Due lines' keys mostly share a long start, kept once with the first key.
  if (keyed_ && kept_.empty()) firstKey_ = key_;
  const size_t shared = keyed_ ? SharedStart(firstKey_, key_) : 0;
  sharedKeyStart_ = kept_.empty() ? shared : std::min(sharedKeyStart_, shared);
  uint32_t place = 0;
  char* record = Room(kRecordHeader + line.size() + key_.size() - shared, place);
  Store32(record, line.size());
  Store32(record + 4, shared);
  Store32(record + 8, key_.size() - shared);
  std::memcpy(record + kRecordHeader, line.data(), line.size());
  std::memcpy(record + kRecordHeader + line.size(), key_.data() + shared, key_.size() - shared);
  kept_.push_back(place);
  if (2 * kept_.size() <= slots_.size()) {
    slots_[freeSlot] = {hash, place + 1};
    return;
  }
  Grow();
  Insert({hash, place + 1});
}

void DistinctLines::Insert(const Slot& slot) {
  const size_t mask = slots_.size() - 1;
  size_t at = slot.hash & mask;
  while (slots_[at].keptPlusOne != 0) at = (at + 1) & mask;
  slots_[at] = slot;
}

void DistinctLines::Grow() {
  // Four times as many: fewer lines are moved than by doubling, for a table
  // that is at most four times as large as it must be. Small at first, as
  // the earliest minute may change, and clear the lines, on line after line.
  std::vector<Slot> old(std::max<size_t>(64, 4 * slots_.size()));
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.keptPlusOne != 0) Insert(slot);
  }
}

char* DistinctLines::Room(size_t size, uint32_t& place) {
  if (blockSize_ - blockUsed_ < size) {
    // A record longer than a block has one of its own, at offset 0.
    blockSize_ = std::max(kBlockSize, size);
    blocks_.emplace_back(new char[blockSize_]);
    blockUsed_ = 0;
  }
  place = static_cast<uint32_t>((blocks_.size() - 1) << kOffsetBits | blockUsed_);
  char* room = blocks_.back().get() + blockUsed_;
  blockUsed_ += size;
  return room;
}

const char* DistinctLines::At(uint32_t place) const {
  return blocks_[place >> kOffsetBits].get() + (place & (kBlockSize - 1));
}

std::string_view DistinctLines::Line(uint32_t place) const {
  const char* record = At(place);
  return std::string_view(record + kRecordHeader, Load32(record));
}

DistinctLines::StoredKey DistinctLines::Key(uint32_t place) const {
  const char* record = At(place);
  return {Load32(record + 4), std::string_view(record + kRecordHeader + Load32(record), Load32(record + 8))};
}

uint64_t DistinctLines::HeadFrom(const StoredKey& key, size_t start) const {
  if (key.shared == start && key.rest.size() >= 8) return BigEndian(key.rest.data());
  char bytes[8] = {};
  const size_t fromFirst = std::min<size_t>(8, key.shared - start);
  std::memcpy(bytes, firstKey_.data() + start, fromFirst);
  std::memcpy(bytes + fromFirst, key.rest.data(), std::min(8 - fromFirst, key.rest.size()));
  return BigEndian(bytes);
}

int DistinctLines::Compare(const StoredKey& a, const StoredKey& b) const {
  if (a.shared == b.shared) return a.rest.compare(b.rest);
  if (a.shared > b.shared) return -Compare(b, a);
  // Where `a` leaves the first key, `b` still has the first key's byte and
  // `a` another one or none.
  if (a.rest.empty()) return -1;
  return static_cast<unsigned char>(a.rest[0]) < static_cast<unsigned char>(firstKey_[a.shared]) ? -1 : 1;
}

std::vector<std::string_view> DistinctLines::SortedByComparisons() const {
  std::vector<std::string_view> lines;
  lines.reserve(kept_.size());
  for (uint32_t place : kept_) lines.push_back(Line(place));
  std::stable_sort(lines.begin(), lines.end(),
                   [this](std::string_view a, std::string_view b) { return collation_.CompareIgnoringCase(a, b) < 0; });
  lines.erase(
      std::unique(lines.begin(), lines.end(),
                  [this](std::string_view a, std::string_view b) { return collation_.CompareIgnoringCase(a, b) == 0; }),
      lines.end());
  return lines;
}

std::vector<std::string_view> DistinctLines::Sorted() {
  Settle();
  if (!keyed_) return SortedByComparisons();
  // Each key is ordered first by the eight bytes after the start that all
  // share, read as one big-endian number, and only ties compare the rest.
  std::vector<HeadAndPlace> entries;
  entries.reserve(kept_.size());
  for (uint32_t place : kept_) {
    // Field by field: a whole entry built apart is copied through the stack.
    HeadAndPlace& entry = entries.emplace_back();
    entry.head = HeadFrom(Key(place), sharedKeyStart_);
    entry.place = place;
  }
  SortByHeads(entries);
  // Then each run of equal heads by the rest of the keys, equal keys in the
  // order they came in; of those only the first is handed out.
  const auto compare = [this](const HeadAndPlace& a, const HeadAndPlace& b) {
    return Compare(Key(a.place), Key(b.place));
  };
  for (auto run = entries.begin(); run != entries.end();) {
    const auto runEnd =
        std::find_if(run, entries.end(), [run](const HeadAndPlace& entry) { return entry.head != run->head; });
    if (runEnd - run > 1)
      std::stable_sort(run, runEnd,
                       [&compare](const HeadAndPlace& a, const HeadAndPlace& b) { return compare(a, b) < 0; });
    run = runEnd;
  }
  // In their order the records lie far apart: each is fetched a few ahead.
  constexpr size_t kAhead = 8;
  std::vector<std::string_view> lines;
  lines.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + kAhead < entries.size()) __builtin_prefetch(At(entries[i + kAhead].place));
    if (i > 0 && entries[i].head == entries[i - 1].head && compare(entries[i], entries[i - 1]) == 0) continue;
    const char* record = At(entries[i].place);
    lines.emplace_back(record + kRecordHeader, Load32(record));
  }
  return lines;
}
