#pragma once
// The parts of a path as the platform writes them: the folder ends at the
// last "\" or ":".
#include <string>
#include <string_view>

constexpr char kPathSeparators[] = "\\:";

// Where the file name starts: after the last separator, or 0.
inline size_t FileNameStart(std::string_view path) {
  const size_t separator = path.find_last_of(kPathSeparators);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// The file name of a path; the whole path when it has no separator.
inline std::string_view FileNameOf(std::string_view path) { return path.substr(FileNameStart(path)); }

// `path` with its extension replaced by `extension` (".sch"): the extension
// starts at the last "." after the last "\" or ":"; without one it is appended.
inline std::string FileNameWithExtension(const std::string& path, const std::string& extension) {
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && dot >= FileNameStart(path)) return path.substr(0, dot) + extension;
  return path + extension;
}

// The one name a file is written under before it takes the place of `path`:
// the same with the extension ".tmp".
inline std::string TemporaryFileName(const std::string& path) { return FileNameWithExtension(path, ".tmp"); }
