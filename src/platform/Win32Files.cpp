#include "platform/Win32Platform.h"

#include <algorithm>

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
  bool Close() {
    if (!Valid()) return true;
    BOOL closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed != FALSE;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

bool Win32Files::Exists(const std::string& path) const {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Files::Read(const std::string& path, std::string& bytes) const {
  bytes.clear();
  return ReadPieces(path, [&bytes](std::string_view piece) { bytes.append(piece.data(), piece.size()); });
}

bool Win32Files::ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const {
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  // One small buffer, reused: a large schedule is never held whole.
  std::string buffer(65536, '\0');
  DWORD count = 0;
  while (ReadFile(file.Get(), &buffer[0], static_cast<DWORD>(buffer.size()), &count, nullptr)) {
    if (count == 0) return true;
    take(std::string_view(buffer.data(), count));
  }
  return false;
}

bool Win32Files::Append(const std::string& path, const std::string& bytes) {
  FileHandle file(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  bool written = WriteAll(file.Get(), bytes);
  return file.Close() && written;
}

bool Win32Files::Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) {
  {
    // CREATE_ALWAYS: a temporary file left by an earlier run is overwritten.
    FileHandle file(
        CreateFileA(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    if (!file.Close() || !written) {
      DeleteFileA(temporaryPath.c_str());
      return false;
    }
  }
  return MoveFileExA(temporaryPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

