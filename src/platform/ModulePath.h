#pragma once
// Where the running program lives.
#include <string>

struct ModulePath {
  virtual ~ModulePath() = default;
  // The full path of the running executable, as the system reports it;
  // empty when it cannot be read.
  virtual std::string ExecutablePath() const = 0;
};
