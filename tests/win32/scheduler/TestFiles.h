#pragma once
// Whole files written and read back by the scheduler's tests.
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

inline void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline std::string Content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The entries of a log that LOG lines wrote.
inline size_t LogEntries(const std::string& log) {
  size_t count = 0;
  for (size_t at = log.find("User Name: "); at != std::string::npos; at = log.find("User Name: ", at + 1)) ++count;
  return count;
}
