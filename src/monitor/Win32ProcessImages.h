#pragma once
// Processes asked through a handle of their own: the creation time, and the
// image path through QueryFullProcessImageNameA, which older systems lack
// (looked up at the first use, so that the program starts without it).
#include <functional>

#include "monitor/FullName.h"

// Writes an image path of at most `size` bytes, its terminating zero
// included, into `name`, and on success sets `size` to its length.
using ImageNameQuery = std::function<bool(char* name, unsigned long& size)>;
// The path `query` gives, asked with the classic limit of 260 characters
// and, where that fails, once more with room for the longest path the
// system allows (32,767 characters).
std::optional<std::string> AskImagePath(const ImageNameQuery& query);

class Win32ProcessImages : public ProcessImages {
 public:
  // Nothing at all where the path cannot be asked: no process is opened.
  std::optional<uint64_t> CreationTime(uint32_t processId) const override;
  std::optional<std::string> ImagePath(uint32_t processId) const override;
};
