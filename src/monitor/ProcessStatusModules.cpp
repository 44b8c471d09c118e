#include "monitor/ProcessStatusModules.h"

#include <psapi.h>

#include <cstring>
#include <vector>

#include "monitor/ModuleRowText.h"
#include "platform/ProcessHandle.h"

const char kSixtyFourBitModules[] = "a 64-bit process: the 64-bit Vantor lists its modules";

namespace {

using EnumModulesFunction = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*, DWORD);
using ModuleTextFunction = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);
using ModuleInformationFunction = BOOL(WINAPI*)(HANDLE, HMODULE, MODULEINFO*, DWORD);

// Looked up at the first use rather than linked: the library would otherwise
// load at every start-up for a path few lists take. The system library has
// them under a prefix since Windows 7; before, psapi.dll has them.
struct ProcessStatus {
  EnumModulesFunction enumModules = nullptr;
  ModuleTextFunction fileName = nullptr;
  ModuleTextFunction baseName = nullptr;
  ModuleInformationFunction information = nullptr;

  ProcessStatus() {
    if (Bind(GetModuleHandleA("KERNEL32.DLL"), "K32")) return;
    char folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    Bind(LoadLibraryA((std::string(folder, length) + "\\psapi.dll").c_str()), "");
  }

  bool Bound() const { return enumModules && fileName && baseName && information; }

 private:
  template <class Function>
  static Function Lookup(HMODULE library, const std::string& name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name.c_str())));
  }
  bool Bind(HMODULE library, const std::string& prefix) {
    if (!library) return false;
    enumModules = Lookup<EnumModulesFunction>(library, prefix + "EnumProcessModulesEx");
    fileName = Lookup<ModuleTextFunction>(library, prefix + "GetModuleFileNameExW");
    baseName = Lookup<ModuleTextFunction>(library, prefix + "GetModuleBaseNameW");
    information = Lookup<ModuleInformationFunction>(library, prefix + "GetModuleInformation");
    return Bound();
  }
};

const ProcessStatus& Functions() {
  static const ProcessStatus functions;
  return functions;
}

// The module handles, asked again while the list grows between the calls.
bool ModuleHandles(const ProcessStatus& status, HANDLE process, DWORD filter, std::vector<HMODULE>& modules) {
  DWORD needed = 64 * sizeof(HMODULE);
  for (int attempt = 0; attempt < 4; ++attempt) {
    modules.resize(needed / sizeof(HMODULE) + 16);
    const DWORD bytes = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
    if (!status.enumModules(process, modules.data(), bytes, &needed, filter)) return false;
    if (needed <= bytes) {
      modules.resize(needed / sizeof(HMODULE));
      return true;
    }
  }
  SetLastError(ERROR_BAD_LENGTH);
  return false;
}

}  // namespace

bool RunsUnderWow64(HANDLE process) {
  BOOL wow64 = FALSE;
  return IsWow64Process(process, &wow64) && wow64;
}

std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  return message;
}

std::string ReadProcessStatusModules(DWORD processId, const std::function<void(const MODULEENTRY32W&)>& visit) {
  ProcessHandle process(processId, PROCESS_QUERY_INFORMATION | PROCESS_VM_READ);
  if (!process) return SystemErrorText(GetLastError());
  const bool targetWow64 = RunsUnderWow64(process.Get());
  // Only a 64-bit program reads a 64-bit process's modules.
  if (sizeof(void*) == 4 && RunsUnderWow64(GetCurrentProcess()) && !targetWow64) return kSixtyFourBitModules;
  const ProcessStatus& status = Functions();
  if (!status.Bound()) return SystemErrorText(ERROR_PROC_NOT_FOUND);
  std::vector<HMODULE> modules;
  // A 64-bit program lists a 32-bit process's 32-bit modules, as a 32-bit one would.
  const DWORD filter = sizeof(void*) == 8 && targetWow64 ? LIST_MODULES_32BIT : LIST_MODULES_DEFAULT;
  if (!ModuleHandles(status, process.Get(), filter, modules)) return SystemErrorText(GetLastError());
  for (HMODULE module : modules) {
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    MODULEINFO information{};
    // A module unloaded since the list was read is left out.
    if (!status.information(process.Get(), module, &information, sizeof(information)) ||
        !status.fileName(process.Get(), module, entry.szExePath, kExePathCapacity) ||
        !status.baseName(process.Get(), module, entry.szModule, kModuleNameCapacity))
      continue;
    entry.th32ProcessID = processId;
    entry.GlblcntUsage = kUnknownUsageCount;
    entry.ProccntUsage = kUnknownUsageCount;
    entry.modBaseAddr = static_cast<BYTE*>(information.lpBaseOfDll);
    entry.modBaseSize = information.SizeOfImage;
    entry.hModule = module;
    visit(entry);
  }
  return {};
}
