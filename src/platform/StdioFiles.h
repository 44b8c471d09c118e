#pragma once
// The file access on a POSIX host, where rename() replaces the target in one
// step. The Win32 build uses Win32Files instead.
#include "platform/Files.h"

class StdioFiles : public Files {
 public:
  bool Exists(const std::string& path) const override;
  bool Read(const std::string& path, std::string& bytes) const override;
  bool ReadPieces(const std::string& path, const std::function<void(std::string_view)>& take) const override;
  bool Append(const std::string& path, const std::string& bytes) override;
  bool Replace(const std::string& path, const std::string& temporaryPath, const std::string& bytes) override;
};
