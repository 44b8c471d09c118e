#pragma once
// Processes asked through a handle of their own: the creation time, and the
// image path through QueryFullProcessImageNameA, which older systems lack
// (looked up at the first use, so that the program starts without it).
#include "monitor/FullName.h"

class Win32ProcessImages : public ProcessImages {
 public:
  // Nothing at all where the path cannot be asked: no process is opened.
  std::optional<uint64_t> CreationTime(uint32_t processId) const override;
  std::optional<std::string> ImagePath(uint32_t processId) const override;
};
