/*
 * File access through C streams and POSIX calls. Replacing and rewriting go through the shared
 * step routines with `steps_`, while reading, stamping and appending in place call the system
 * directly.
 */
#include "platform/SystemFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Unbuffered, so that what Write took is with the system at once, as it is
// on Win32, and a crash after it loses nothing of it.
class StdioSteps : public FileSteps {
 public:
  File Create(const std::string& path) override {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
  }
  bool Write(File file, const char* data, size_t size) override {
    // With an element size of 1 the result counts bytes, so a short write shows as failure.
    return std::fwrite(data, 1, size, Stream(file)) == size;
  }
  // fflush hands the stream's data to the system, and only then can fsync put it on the disk.
  bool Flush(File file) override { return std::fflush(Stream(file)) == 0 && fsync(fileno(Stream(file))) == 0; }
  bool Close(File file) override { return std::fclose(Stream(file)) == 0; }
  bool Move(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }
  bool Remove(const std::string& path) override { return std::remove(path.c_str()) == 0; }

 private:
  static std::FILE* Stream(File file) { return static_cast<std::FILE*>(file); }
};

}  // namespace

FileSteps& SystemFileSteps() {
  // Built at the first call and kept until the program exits, so callers may hold the reference.
  static StdioSteps steps;
  return steps;
}

bool SystemFiles::Exists(const std::string& path) const {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

FileStamp SystemFiles::Stamp(const std::string& path) const {
  struct stat status;
  FileStamp stamp;
  // Any failure of stat, not just absence, gives the default stamp with `exists` false.
  if (stat(path.c_str(), &status) != 0) return stamp;
  stamp.exists = true;
  // Nanoseconds in one number: 2 s and 5 ns give 2000000005.
  stamp.lastWrite =
      static_cast<uint64_t>(status.st_mtim.tv_sec) * 1000000000u + static_cast<uint64_t>(status.st_mtim.tv_nsec);
  stamp.size = static_cast<uint64_t>(status.st_size);
  return stamp;
}

bool SystemFiles::Read(const std::string& path, std::string& bytes) const {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // Straight into the string at its present size, then whatever came since.
  long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
  std::rewind(file);
  // A size that cannot be told counts as 0, and the loop below then reads everything.
  bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
  size_t count = bytes.empty() ? 0 : std::fread(&bytes[0], 1, bytes.size(), file);
  // Cuts the unread tail when the file has shrunk since it was measured.
  bytes.resize(count);
  char buffer[4096];
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before the stream is closed.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

bool SystemFiles::AppendByRewriting(const std::string& path, const std::string& bytes) {
  return AppendByRewritingThroughSteps(*this, steps_, path, bytes);
}

bool SystemFiles::AppendInPlace(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close runs even after a short write, and its result counts because buffered bytes may
  // reach the system only then.
  return std::fclose(file) == 0 && written;
}

bool SystemFiles::Replace(const std::string& path, const std::string& bytes) {
  return ReplaceFileThroughSteps(steps_, path, bytes);
}
