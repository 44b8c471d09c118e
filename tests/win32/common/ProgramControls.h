#pragma once
// While one lives, the windows made on this thread are of the control
// classes Vantor.exe gets from its manifest (the common controls of version
// 6, which keep their texts in wide characters), not the plain ones a test
// program without a manifest gets. A text between a single-byte caller and
// such a window passes through the emulator's conversions.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "common/RunningVantor.h"

class ProgramControls {
 public:
  ProgramControls() {
    const std::string program = RunningVantor::BesideTests();
    ACTCTXA request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);  // the manifest of a program
    context_ = CreateActCtxA(&request);
    if (context_ == INVALID_HANDLE_VALUE)
      throw std::runtime_error("cannot read the manifest of " + program + " (error " + std::to_string(GetLastError()) +
                               ")");
    if (!ActivateActCtx(context_, &cookie_)) {
      ReleaseActCtx(context_);
      throw std::runtime_error("cannot activate the manifest of " + program);
    }
  }
  ~ProgramControls() {
    DeactivateActCtx(0, cookie_);
    ReleaseActCtx(context_);
  }
  ProgramControls(const ProgramControls&) = delete;
  ProgramControls& operator=(const ProgramControls&) = delete;

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
  ULONG_PTR cookie_ = 0;
};
