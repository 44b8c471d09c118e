/*
 * Implements file queries, whole-file reads and writes on Win32. Win32Steps supplies the single
 * operations, which Replace and AppendByRewriting hand on to the ThroughSteps routines;
 * AppendInPlace opens the file itself and borrows only Write. Handles opened by SystemFiles
 * methods sit in a FileHandle, while one from Create stays open until it is passed to Close.
 */
#include <windows.h>

#include <algorithm>

#include "platform/SystemFiles.h"

namespace {

// Closes the handle on every way out of the routine that opened it.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // Forgets the handle after closing it, so the destructor cannot close it twice. The destructor
  // drops the result, so a caller that needs it calls this first.
  bool Close() {
    if (!Valid()) return true;
    BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed != FALSE;
  }

 private:
  HANDLE handle_;
};

class Win32Steps : public FileSteps {
 public:
  // CREATE_ALWAYS: a temporary file left by an earlier run is overwritten.
  File Create(const std::string& path) override {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
  }
  bool Write(File file, const char* data, size_t size) override {
    size_t done = 0;
    while (done < size) {
      // WriteFile takes a 32-bit count, so larger data goes out in pieces of at most 1 MiB:
      // 2,500,000 bytes become two full pieces and one of 402,848.
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1 << 20));
      DWORD written = 0;
      // A success that wrote nothing counts as failure, or the loop might never end.
      if (!WriteFile(file, data + done, chunk, &written, nullptr) || written == 0) return false;
      done += written;
    }
    return true;
  }
  bool Flush(File file) override { return FlushFileBuffers(file) != FALSE; }
  bool Close(File file) override { return CloseHandle(file) != FALSE; }
  bool Move(const std::string& from, const std::string& to) override {
    // Without MOVEFILE_COPY_ALLOWED a file cannot move to another volume, so both paths must be on
    // the same one.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  }
  bool Remove(const std::string& path) override { return DeleteFileA(path.c_str()) != FALSE; }
};

}  // namespace

FileSteps& SystemFileSteps() {
  static Win32Steps steps;
  return steps;
}

bool SystemFiles::Exists(const std::string& path) const {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

FileStamp SystemFiles::Stamp(const std::string& path) const {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp stamp;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  // Widened before the shift, or the high half would be lost: high 1 and low 5 give 4,294,967,301.
  stamp.lastWrite = (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
  stamp.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return stamp;
}

bool SystemFiles::Read(const std::string& path, std::string& bytes) const {
  bytes.clear();
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  char buffer[65536];
  DWORD count = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr)) {
    // Success with no bytes is the end of the file, so an empty file reads as true. After an error
    // midway, `bytes` keeps what was read so far.
    if (count == 0) return true;
    bytes.append(buffer, count);
  }
  return false;
}

bool SystemFiles::AppendByRewriting(const std::string& path, const std::string& bytes) {
  return AppendByRewritingThroughSteps(*this, steps_, path, bytes);
}

bool SystemFiles::AppendInPlace(const std::string& path, const std::string& bytes) {
  // Append access alone puts the writes at the end of the file without a seek.
  FileHandle file(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  bool written = steps_.Write(file.Get(), bytes.data(), bytes.size());
  return file.Close() && written;
}

bool SystemFiles::Replace(const std::string& path, const std::string& bytes) {
  return ReplaceFileThroughSteps(steps_, path, bytes);
}
