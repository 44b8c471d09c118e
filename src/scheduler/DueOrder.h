#pragma once
// The lines of the due list, in its order: sorted by the collation with
// letter case ignored, one entry for lines that it finds equal.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Collation.h"

// Copies of lines, handed out sorted and once for lines the collation finds
// equal (the first one added stays). A line that differs from one before it
// only in the case of ASCII letters is left out without a call to the
// collation; of the others, with the collation's sort keys, each costs one
// call rather than one per comparison.
class DistinctLines {
 public:
  explicit DistinctLines(const Collation& collation) : collation_(collation) {}

  void Add(std::string_view line);
  void Clear();
  // Valid while the lines are neither added to nor cleared.
  std::vector<std::string_view> Sorted();

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t keptPlusOne = 0;  // 0: free; else the place of a kept line, plus one
  };
  // Enough lines that the slot of each, fetched as it comes, has mostly
  // arrived when they are looked up.
  static constexpr size_t kBatchSize = 32;
  struct PendingLine {
    uint32_t hash;
    size_t start;  // in pendingText_
    size_t size;
  };
  // A kept key: the first key's first `shared` bytes, then `rest`.
  struct StoredKey {
    size_t shared;
    std::string_view rest;
  };
  // Looks the pending lines up and keeps those with no twin.
  void Settle();
  // The slot of the kept line equal to `line` but for ASCII case, or with
  // none, the free slot where `line` goes.
  size_t SlotFor(std::string_view line, uint32_t hash) const;
  void Keep(std::string_view line, uint32_t hash, size_t freeSlot);
  void Insert(const Slot& slot);
  void Grow();
  char* Room(size_t size, uint32_t& place);
  const char* At(uint32_t place) const;
  std::string_view Line(uint32_t place) const;
  StoredKey Key(uint32_t place) const;
  // The eight bytes of `key` from `start` (at most its shared length) as one
  // big-endian number, zeros past its end.
  uint64_t HeadFrom(const StoredKey& key, size_t start) const;
  // Negative, zero or positive as the keys compare, byte by byte.
  int Compare(const StoredKey& a, const StoredKey& b) const;
  std::vector<std::string_view> SortedByComparisons() const;

  const Collation& collation_;
  bool keyed_ = true;  // until the collation gives no key for a line
  // Lines added and not yet looked up: their slots are fetched as they come
  // and they are looked up a batch at a time, so that the cache misses
  // overlap.
  PendingLine pending_[kBatchSize];
  size_t pendingCount_ = 0;
  std::string pendingText_;
  // Each kept line with the rest of its key after it, in blocks that stay
  // where they are as more come: a place is a block's number and an offset
  // in it.
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t blockUsed_ = 0;
  size_t blockSize_ = 0;
  std::vector<uint32_t> kept_;  // the places of the kept lines, in the order they came
  std::string firstKey_;
  size_t sharedKeyStart_ = 0;  // the length of the start all kept keys share
  std::string key_;            // the sort key of the line being kept
  std::vector<Slot> slots_;    // the kept lines by their hash with ASCII case folded
};
