/*
 * Resolves names through a cache keyed by process identifier: FullName fills and marks entries,
 * and ForgetUnseen then drops the unmarked ones.
 */
#include "monitor/FullName.h"

#include <utility>

bool HasFolder(const std::string& exeFile) { return exeFile.find_first_of("\\:") != std::string::npos; }

std::string FullNames::FullName(uint32_t processId, const std::string& exeFile) {
  if (HasFolder(exeFile)) return exeFile;
  auto kept = kept_.find(processId);
  if (kept == kept_.end() || kept->second.exeFile != exeFile) {
    const std::optional<uint64_t> created = system_.CreationTime(processId);
    // The same process still, or another one that got its identifier.
    const bool same = kept != kept_.end() && created && kept->second.created == created;
    // Without a creation time, no path is asked for or carried over.
    std::optional<std::string> path = same ? kept->second.path : created ? system_.ImagePath(processId) : std::nullopt;
    // A failed lookup is kept too, so the process is not asked again while its entry lasts and its
    // text is unchanged.
    kept = kept_.insert_or_assign(processId, Kept{exeFile, created, std::move(path), false}).first;
  }
  kept->second.seen = true;
  return kept->second.path ? *kept->second.path : exeFile;
}

void FullNames::ForgetUnseen() {
  for (auto kept = kept_.begin(); kept != kept_.end();) {
    if (kept->second.seen) {
      kept->second.seen = false;
      ++kept;
    } else {
      kept = kept_.erase(kept);
    }
  }
}
