/*
 * Gives the scheduler local time, text order and file access through Win32 calls. Reads hand out
 * pieces of one buffer, and the whole-file read just collects them. Writes share one loop and
 * report a failed close as a failed write. A replacement is written to the temporary file, flushed
 * and closed before it is moved over the target.
 */
#include "platform/CronPlatformWin32.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>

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
  // Forgets the handle even when closing fails, so the destructor cannot close it a second time.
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
    // At most 1 MiB per call, so 2.5 MiB takes three full writes; the minimum is taken before the
    // cast, which could cut off a larger size.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    // A write that succeeds with 0 bytes counts as failure, or the loop would never end.
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

LocalMoment Win32LocalClock::Now() const {
  SYSTEMTIME time;
  GetLocalTime(&time);
  LocalMoment now;
  now.date = {time.wYear, time.wMonth, time.wDay, time.wDayOfWeek + 1};  // wDayOfWeek: 0 is Sunday
  // Milliseconds since midnight: 01:02:03.004 gives 3723004.
  now.timeOfDay = ((time.wHour * 60u + time.wMinute) * 60u + time.wSecond) * 1000u + time.wMilliseconds;
  return now;
}

int Win32LineCollation::Compare(std::string_view a, std::string_view b) const {
  // Clamped because the call takes an int, and a negative length would mean terminated text.
  int lengthA = static_cast<int>(std::min<size_t>(a.size(), INT_MAX));
  int lengthB = static_cast<int>(std::min<size_t>(b.size(), INT_MAX));
  int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), lengthA, b.data(), lengthB);
  // The call returns 1, 2 or 3, and 0 for failure; taking off CSTR_EQUAL (2) leaves -1, 0 or 1.
  if (result != 0) return result - CSTR_EQUAL;
  // Only on bad arguments; keep a consistent order all the same.
  int bytes = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return bytes != 0 ? bytes : (a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0);
}

bool Win32ScheduleFiles::Read(const std::string& path, std::string& bytes) const {
  bytes.clear();
  return ReadPieces(path, [&bytes](std::string_view piece) { bytes.append(piece.data(), piece.size()); });
}

bool Win32ScheduleFiles::ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const {
  // Full sharing lets others write, rename or delete the file while it is being read.
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  // One small buffer, reused: a large schedule is never held whole.
  std::string buffer(65536, '\0');
  DWORD count = 0;
  while (ReadFile(file.Get(), &buffer[0], static_cast<DWORD>(buffer.size()), &count, nullptr)) {
    // Success with 0 bytes is the end of the file. A failed read returns false after the loop,
    // when `take` may already have had some pieces.
    if (count == 0) return true;
    take(std::string_view(buffer.data(), count));
  }
  return false;
}

bool Win32ScheduleFiles::Append(const std::string& path, const std::string& bytes) {
  // With append access alone, each write lands at the file's end; OPEN_ALWAYS creates an absent
  // file.
  FileHandle file(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  bool written = WriteAll(file.Get(), bytes);
  return file.Close() && written;
}

bool Win32ScheduleFiles::Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) {
  {
    // CREATE_ALWAYS: a temporary file left by an earlier run is overwritten.
    FileHandle file(
        CreateFileA(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    // Close comes first in the test so that it runs after a failed write too: the file was opened
    // without sharing and could not be deleted while open.
    if (!file.Close() || !written) {
      DeleteFileA(temporaryPath.c_str());
      return false;
    }
  }
  return MoveFileExA(temporaryPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

std::string RunningModuleFileName() {
  std::string name(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, &name[0], static_cast<DWORD>(name.size()));
    if (length == 0) return std::string();
    // A length equal to the buffer size means the path was cut: 260 bytes hold at most 259
    // characters and the terminator.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);  // cut short: try a larger buffer
  }
}
