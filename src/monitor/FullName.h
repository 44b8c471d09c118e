#pragma once
// The "Full Name" of a process row. The process snapshot of the NT family
// (and of Wine) gives only the file name; the image path is then asked of
// the process itself, once per process.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

// Whether a snapshot's executable text names a folder: a "\" or a ":".
bool HasFolder(const std::string& exeFile);

// What the system tells of a running process; nothing when the process
// cannot be opened (it has ended, or the system refuses).
class ProcessImages {
 public:
  virtual ~ProcessImages() = default;
  // When it was created, in the system's units: with the identifier, what
  // tells one process from a later one that got the same identifier.
  virtual std::optional<uint64_t> CreationTime(uint32_t processId) const = 0;
  // The full path of its executable.
  virtual std::optional<std::string> ImagePath(uint32_t processId) const = 0;
};

// The image paths of the processes of the last refresh, each asked for
// once. Opening every process at every refresh to read its creation time
// would cost a quarter of a millisecond a process under the emulator, so a
// process is opened only when its identifier is new to the list or comes
// with another snapshot text; the creation time read then tells whether the
// identifier still belongs to the process whose path is kept.
class FullNames {
 public:
  explicit FullNames(const ProcessImages& system) : system_(system) {}

  // The full name for one snapshot entry: its own text when that has a
  // folder, else the image path; the text again when no path can be had.
  std::string FullName(uint32_t processId, const std::string& exeFile);
  // After each refresh: forgets the processes that FullName was not asked
  // about since the last call, so that an identifier used again is asked again.
  void ForgetUnseen();

 private:
  struct Kept {
    std::string exeFile;              // the snapshot's text
    std::optional<uint64_t> created;  // none: the process could not be opened
    std::optional<std::string> path;  // none: no path could be had
    bool seen;
  };
  const ProcessImages& system_;
  std::unordered_map<uint32_t, Kept> kept_;
};
