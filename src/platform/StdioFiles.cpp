#include "platform/StdioFiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Small enough to stay in the cache between reading a piece and scanning it.
constexpr size_t kPieceSize = 64 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WriteAll(std::FILE* file, const std::string& bytes) {
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  bool flushed = std::fflush(file) == 0;
  bool closed = std::fclose(file) == 0;
  return written && flushed && closed;
}

}  // namespace

bool StdioFiles::Exists(const std::string& path) const {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

bool StdioFiles::Read(const std::string& path, std::string& bytes) const {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // Straight into the string at its present size, then whatever came since.
  long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
  std::rewind(file);
  bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
  size_t count = bytes.empty() ? 0 : std::fread(&bytes[0], 1, bytes.size(), file);
  bytes.resize(count);
  char buffer[4096];
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

bool StdioFiles::ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const {
  // Closed also when `take` throws.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  std::vector<char> buffer(kPieceSize);
  size_t count;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
    take(std::string_view(buffer.data(), count));
  return std::ferror(file.get()) == 0;
}

bool StdioFiles::Append(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  return file && WriteAll(file, bytes);
}

bool StdioFiles::Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) {
  std::FILE* file = std::fopen(temporaryPath.c_str(), "wb");
  if (!file) return false;
  if (!WriteAll(file, bytes)) {
    std::remove(temporaryPath.c_str());
    return false;
  }
  return std::rename(temporaryPath.c_str(), path.c_str()) == 0;
}
