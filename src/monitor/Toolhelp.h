#pragma once
// The tool-help snapshot functions, looked up by name in the system library
// at start-up and called only through these entry points. Their wide forms:
// a name of 100 Chinese letters takes 300 bytes in UTF-8, more than the 260
// of a single-byte entry, so the texts are read in wide characters and
// turned into the program's code page once, whole.
#include <windows.h>
#include <tlhelp32.h>

#include <optional>
#include <string>

#include "monitor/ModuleRowText.h"
#include "monitor/ProcessRowText.h"
#include "monitor/ProcessStatusModules.h"

namespace toolhelp {

using CreateSnapshotFunction = HANDLE(WINAPI*)(DWORD flags, DWORD processId);
using ProcessWalkFunction = BOOL(WINAPI*)(HANDLE snapshot, PROCESSENTRY32W* entry);
using ModuleWalkFunction = BOOL(WINAPI*)(HANDLE snapshot, MODULEENTRY32W* entry);

extern CreateSnapshotFunction CreateToolhelp32Snapshot;
extern ProcessWalkFunction Process32First;
extern ProcessWalkFunction Process32Next;
extern ModuleWalkFunction Module32First;
extern ModuleWalkFunction Module32Next;

}  // namespace toolhelp

static_assert(sizeof(PROCESSENTRY32W::szExeFile) / sizeof(WCHAR) == kExeFileCapacity, "the process record");
static_assert(sizeof(MODULEENTRY32W::szModule) / sizeof(WCHAR) == kModuleNameCapacity, "the module record");
static_assert(sizeof(MODULEENTRY32W::szExePath) / sizeof(WCHAR) == kExePathCapacity, "the module record");

// A text field of an entry, up to its first zero or the whole field, in the
// program's code page.
std::string EntryText(const WCHAR* field, size_t capacity);

// Where the entry points are looked up; tests offer libraries that lack some.
class ToolhelpLibrary {
 public:
  virtual ~ToolhelpLibrary() = default;
  virtual HMODULE Module(const char* name) const { return GetModuleHandleA(name); }
  virtual FARPROC Function(HMODULE module, const char* name) const { return GetProcAddress(module, name); }
};

// The library BindToolhelp() uses; null means the system's.
void SetToolhelpLibrary(const ToolhelpLibrary* library);

// Binds all five entry points; false when any of them is missing.
bool BindToolhelp();
// Whether the last binding found all five; the walks use nothing otherwise.
bool ToolhelpBound();

// A snapshot handle, closed on every path.
class Snapshot {
 public:
  Snapshot(DWORD flags, DWORD processId);
  ~Snapshot();
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Visits each process of a new snapshot in snapshot order; nothing when the
// binding failed or no snapshot can be made.
template <class Visit>
void WalkProcesses(Visit&& visit) {
  if (!ToolhelpBound()) return;
  Snapshot snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = toolhelp::Process32First(snapshot.Handle(), &entry); more;
       more = toolhelp::Process32Next(snapshot.Handle(), &entry))
    visit(static_cast<const PROCESSENTRY32W&>(entry));
}

// A module snapshot of process 0 would list this program's own modules; the
// idle process has none, so it visits nothing.
template <class Visit>
void WalkModules(DWORD processId, Visit&& visit) {
  if (!ToolhelpBound() || processId == 0) return;
  Snapshot snapshot(TH32CS_SNAPMODULE, processId);
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = toolhelp::Module32First(snapshot.Handle(), &entry); more;
       more = toolhelp::Module32Next(snapshot.Handle(), &entry))
    visit(static_cast<const MODULEENTRY32W&>(entry));
}

// A module snapshot of the process, taken again a few times while it fails
// with ERROR_BAD_LENGTH, which the system gives for a module list that
// changes while it is read. A 64-bit program asks for a 32-bit process's
// 32-bit modules, which are what a 32-bit program sees.
class ModuleSnapshot {
 public:
  explicit ModuleSnapshot(DWORD processId);
  HANDLE Handle() const { return snapshot_->Handle(); }
  bool Made() const { return Handle() && Handle() != INVALID_HANDLE_VALUE; }

 private:
  std::optional<Snapshot> snapshot_;
};

// Visits each module of the process in the system's order, and says why none
// could be read ("" when they were, the list empty or not). Where the
// snapshot fails, the process-status calls read them.
template <class Visit>
std::string ReadModules(DWORD processId, Visit&& visit) {
  if (!ToolhelpBound() || processId == 0) return {};
  {
    ModuleSnapshot snapshot(processId);
    if (snapshot.Made()) {
      MODULEENTRY32W entry{};
      entry.dwSize = sizeof(entry);
      for (BOOL more = toolhelp::Module32First(snapshot.Handle(), &entry); more;
           more = toolhelp::Module32Next(snapshot.Handle(), &entry))
        visit(static_cast<const MODULEENTRY32W&>(entry));
      return {};
    }
  }
  return ReadProcessStatusModules(processId, visit);
}
