#include "platform/FileSteps.h"

#include <algorithm>

#include "platform/PathName.h"

namespace {

// Bounded so that a large file is written in a few calls, each of which the
// platform takes whole.
constexpr size_t kWriteChunk = size_t{1} << 20;

// Closes the file on every way out, a crash stopped at a step included.
class OpenFile {
 public:
  OpenFile(FileSteps& steps, FileSteps::File file) : steps_(steps), file_(file) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (file_) (void)steps_.Close(file_);  // only after a failure, which is reported already
  }
  FileSteps::File Get() const { return file_; }
  bool Close() {
    FileSteps::File file = file_;
    file_ = nullptr;
    return steps_.Close(file);
  }

 private:
  FileSteps& steps_;
  FileSteps::File file_;
};

}  // namespace

bool ReplaceFileThroughSteps(FileSteps& steps, const std::string& path, const std::string& bytes) {
  const std::string temporaryPath = TemporaryFileName(path);
  {
    OpenFile file(steps, steps.Create(temporaryPath));
    if (!file.Get()) return false;
    bool written = true;
    for (size_t done = 0; written && done < bytes.size(); done += kWriteChunk)
      written = steps.Write(file.Get(), bytes.data() + done, std::min(kWriteChunk, bytes.size() - done));
    written = written && steps.Flush(file.Get());
    if (!file.Close() || !written) {
      (void)steps.Remove(temporaryPath);  // the schedule itself is untouched; a leftover is overwritten next time
      return false;
    }
  }
  if (steps.Move(temporaryPath, path)) return true;
  (void)steps.Remove(temporaryPath);
  return false;
}

bool AppendByRewritingThroughSteps(const Files& files, FileSteps& steps, const std::string& path,
                                   const std::string& bytes) {
  std::string content;
  // A file that is there but cannot be read is left alone, not overwritten.
  if (!files.Read(path, content) && files.Exists(path)) return false;
  content += bytes;
  return ReplaceFileThroughSteps(steps, path, content);
}
