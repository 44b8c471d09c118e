#pragma once
// The modules of a process read through the process-status calls, for where
// the module snapshot fails: under the emulator a 64-bit program's snapshot
// of a 32-bit process does, and a 32-bit program's of a 64-bit process fails
// on both systems. Each module comes as a snapshot entry, so that the list
// shows it as it shows the snapshot's.
#include <windows.h>
#include <tlhelp32.h>

#include <functional>
#include <string>

// The usage counts of every entry: what the module snapshot gives on the
// NT-family systems.
constexpr DWORD kUnknownUsageCount = 65535;

// Whether the process runs 32-bit code on 64-bit Windows; false when it
// cannot be told.
bool RunsUnderWow64(HANDLE process);

// Visits the process's modules, in the system's order: in this program's own
// size, so that a 64-bit program lists a 32-bit process's 32-bit modules.
// Returns the sentence that says why none could be read (the system's words
// for its error, or that the process's modules are those of a 64-bit
// program, which the 64-bit Vantor reads), or "" when they were read.
std::string ReadProcessStatusModules(DWORD processId, const std::function<void(const MODULEENTRY32W&)>& visit);

// The system's text for the error, without its line end.
std::string SystemErrorText(DWORD error);

// What the 32-bit build says for a 64-bit process.
extern const char kSixtyFourBitModules[];
