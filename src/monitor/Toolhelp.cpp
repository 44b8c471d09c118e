#include "monitor/Toolhelp.h"

#include "platform/LiveObjects.h"
#include "platform/ProcessHandle.h"
#include "ui/Control.h"

namespace toolhelp {

CreateSnapshotFunction CreateToolhelp32Snapshot = nullptr;
ProcessWalkFunction Process32First = nullptr;
ProcessWalkFunction Process32Next = nullptr;
ModuleWalkFunction Module32First = nullptr;
ModuleWalkFunction Module32Next = nullptr;

}  // namespace toolhelp

namespace {

const ToolhelpLibrary* chosenLibrary = nullptr;
bool bound = false;

template <class Function>
Function Lookup(const ToolhelpLibrary& library, HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(library.Function(module, name)));
}

}  // namespace

// Only the pointer is kept, so the library must outlive later BindToolhelp calls, which are what
// put it to use; null brings back the system library.
void SetToolhelpLibrary(const ToolhelpLibrary* library) { chosenLibrary = library; }

bool BindToolhelp() {
  static const ToolhelpLibrary systemLibrary;
  const ToolhelpLibrary& library = chosenLibrary ? *chosenLibrary : systemLibrary;
  bound = false;
  HMODULE kernel = library.Module("KERNEL32.DLL");
  if (!kernel) return false;
  // Every name is looked up, also after one has failed.
  namespace th = toolhelp;
  th::Process32First = Lookup<th::ProcessWalkFunction>(library, kernel, "Process32FirstW");
  th::Process32Next = Lookup<th::ProcessWalkFunction>(library, kernel, "Process32NextW");
  th::Module32First = Lookup<th::ModuleWalkFunction>(library, kernel, "Module32FirstW");
  th::Module32Next = Lookup<th::ModuleWalkFunction>(library, kernel, "Module32NextW");
  th::CreateToolhelp32Snapshot = Lookup<th::CreateSnapshotFunction>(library, kernel, "CreateToolhelp32Snapshot");
  bound =
      th::Process32First && th::Process32Next && th::Module32First && th::Module32Next && th::CreateToolhelp32Snapshot;
  return bound;
}

bool ToolhelpBound() { return bound; }

std::string EntryText(const WCHAR* field, size_t capacity) { return ui::NarrowText(FixedText(field, capacity)); }

Snapshot::Snapshot(DWORD flags, DWORD processId) : handle_(toolhelp::CreateToolhelp32Snapshot(flags, processId)) {
  // Failure is reported as INVALID_HANDLE_VALUE, not null; neither is counted, so that the
  // destructor's release matches a creation.
  if (handle_ && handle_ != INVALID_HANDLE_VALUE) CountCreated(LiveObject::Snapshot);
}

Snapshot::~Snapshot() {
  // A failed snapshot has nothing to close; the walk over it visits nothing.
  if (handle_ && handle_ != INVALID_HANDLE_VALUE && CloseHandle(handle_)) CountReleased(LiveObject::Snapshot);
}

namespace {

const int kBadLengthAttempts = 5;

DWORD ModuleSnapshotFlags(DWORD processId) {
  if (sizeof(void*) == 4) return TH32CS_SNAPMODULE;
  ProcessHandle process(processId, PROCESS_QUERY_LIMITED_INFORMATION);
  return process && RunsUnderWow64(process.Get()) ? TH32CS_SNAPMODULE32 : TH32CS_SNAPMODULE;
}

}  // namespace

ModuleSnapshot::ModuleSnapshot(DWORD processId) {
  const DWORD flags = ModuleSnapshotFlags(processId);
  for (int attempt = 1;; ++attempt) {
    snapshot_.reset();
    snapshot_.emplace(flags, processId);
    if (Made() || GetLastError() != ERROR_BAD_LENGTH || attempt == kBadLengthAttempts) return;
  }
}
