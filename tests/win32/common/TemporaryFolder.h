#pragma once
// A folder of the test's own under the temporary folder, named after the test
// and this process so that programs run side by side never share one. It goes,
// with whatever the test left in it, when it goes out of scope: after a failed
// assertion too. Declare it before the programs started in it, so that they
// have ended by the time it is removed.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& name) {
    std::string temporary(MAX_PATH + 1, '\0');
    temporary.resize(GetTempPathA(static_cast<DWORD>(temporary.size()), &temporary[0]));
    if (temporary.empty()) throw std::runtime_error("no temporary folder");
    path_ = temporary + name + "-" + std::to_string(GetCurrentProcessId());
    // One left by an earlier run of this process id is emptied and used.
    if (!CreateDirectoryA(path_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot create " + path_);
  }
  ~TemporaryFolder() { RemoveAll(path_); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return path_; }
  // A file or folder inside it.
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
  // A folder inside it, created now; it goes with this one.
  std::string Subfolder(const std::string& name) const {
    const std::string path = *this / name;
    if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      throw std::runtime_error("cannot create " + path);
    return path;
  }

  // The names of what is in it now, "." and ".." left out.
  std::vector<std::string> Contents() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

  // Removes the folder and everything in it; true when it is gone.
  static bool RemoveAll(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveAll(path);
        } else {
          SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
          DeleteFileA(path.c_str());
        }
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    return RemoveDirectoryA(folder.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
  }

 private:
  std::string path_;
};
