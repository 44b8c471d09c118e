#include "scheduler/DueOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace {

void SortByComparisons(std::vector<std::string_view>& lines, const Collation& collation) {
  std::stable_sort(lines.begin(), lines.end(), [&collation](std::string_view a, std::string_view b) {
    return collation.CompareIgnoringCase(a, b) < 0;
  });
  lines.erase(std::unique(lines.begin(), lines.end(),
                          [&collation](std::string_view a, std::string_view b) {
                            return collation.CompareIgnoringCase(a, b) == 0;
                          }),
              lines.end());
}

// The keys of all lines in one buffer.
class SortKeys {
 public:
  // False when the collation gives no key for some line.
  bool Make(const std::vector<std::string_view>& lines, const Collation& collation) {
    size_t bytes = 0;
    for (std::string_view line : lines) bytes += line.size();
    text_.reserve(bytes);
    ends_.reserve(lines.size());
    for (std::string_view line : lines) {
      if (!collation.AppendSortKeyIgnoringCase(line, text_)) return false;
      ends_.push_back(text_.size());
    }
    return true;
  }
  std::string_view operator[](size_t index) const {
    const size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
  }

 private:
  std::string text_;
  std::vector<size_t> ends_;
};

// The indices of the first line of each key, in the given order.
std::vector<uint32_t> FirstOfEachKey(const SortKeys& keys, size_t count) {
  struct Slot {
    uint32_t hash = 0;
    uint32_t indexPlusOne = 0;  // 0: free
  };
  size_t slotCount = 16;
  while (slotCount < count * 2) slotCount *= 2;
  std::vector<Slot> slots(slotCount);
  std::vector<uint32_t> firsts;
  firsts.reserve(count);
  const std::hash<std::string_view> hashOf;
  for (uint32_t index = 0; index < count; ++index) {
    const std::string_view key = keys[index];
    const auto hash = static_cast<uint32_t>(hashOf(key));
    for (size_t at = hash & (slotCount - 1);; at = (at + 1) & (slotCount - 1)) {
      Slot& slot = slots[at];
      if (slot.indexPlusOne == 0) {
        slot = {hash, index + 1};
        firsts.push_back(index);
        break;
      }
      if (slot.hash == hash && keys[slot.indexPlusOne - 1] == key) break;
    }
  }
  return firsts;
}

// Sorts distinct keys. Most due lines share a long start (action, fields,
// folder), so each key is first ordered by the eight bytes after the start
// they all share, read as one number; only ties compare the rest.
void SortByKey(std::vector<uint32_t>& indices, const SortKeys& keys) {
  if (indices.size() < 2) return;
  const std::string_view first = keys[indices.front()];
  size_t shared = first.size();
  for (uint32_t index : indices) {
    const std::string_view key = keys[index];
    shared = std::min(shared, key.size());
    shared =
        static_cast<size_t>(std::mismatch(first.begin(), first.begin() + shared, key.begin()).first - first.begin());
  }
  struct Entry {
    uint64_t head;  // big-endian, so that numbers compare as bytes; zeros past the end
    uint32_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(indices.size());
  for (uint32_t index : indices) {
    const std::string_view rest = keys[index].substr(shared);
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i) head = head << 8 | (i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0u);
    entries.push_back({head, index});
  }
  std::sort(entries.begin(), entries.end(), [&keys, shared](const Entry& a, const Entry& b) {
    if (a.head != b.head) return a.head < b.head;
    return keys[a.index].substr(shared) < keys[b.index].substr(shared);
  });
  for (size_t i = 0; i < entries.size(); ++i) indices[i] = entries[i].index;
}

}  // namespace

void SortOncePerLine(std::vector<std::string_view>& lines, const Collation& collation) {
  SortKeys keys;
  if (!keys.Make(lines, collation)) {
    SortByComparisons(lines, collation);
    return;
  }
  std::vector<uint32_t> kept = FirstOfEachKey(keys, lines.size());
  SortByKey(kept, keys);
  std::vector<std::string_view> sorted;
  sorted.reserve(kept.size());
  for (uint32_t index : kept) sorted.push_back(lines[index]);
  lines.swap(sorted);
}
