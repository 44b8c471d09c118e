#pragma once
// A process told apart from a later one that the system gives the same
// identifier: the monitor keeps it for the process it shows, and the module
// report asks whether that process still runs.
#include <cstdint>
#include <optional>

struct ProcessIdentity {
  uint32_t processId;
  // In the system's units; nothing where the system would not tell.
  std::optional<uint64_t> created;
};
