#pragma once
// The parts of a path as the platform writes them: the folder ends at the
// last "\" or ":".
#include <string_view>

constexpr char kPathSeparators[] = "\\:";

// Where the file name starts: after the last separator, or 0.
inline size_t FileNameStart(std::string_view path) {
  const size_t separator = path.find_last_of(kPathSeparators);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// The file name of a path; the whole path when it has no separator.
inline std::string_view FileNameOf(std::string_view path) { return path.substr(FileNameStart(path)); }
