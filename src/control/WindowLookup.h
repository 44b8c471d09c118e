#pragma once
// The window a command acts on: the first top-level window of a process in
// the system's enumeration order, visible or not, but never the hidden
// input-method window the system gives each thread with windows.
#include <windows.h>

#include <cstdint>
#include <optional>

namespace control {

// Runs a lookup of its own each time; nothing when the process has no such window.
std::optional<HWND> FindProcessWindow(uint32_t processId);

}  // namespace control
