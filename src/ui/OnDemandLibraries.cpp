// The shell and the common dialogs are needed only by a command, a dialog or
// the tray, yet linked as usual they are loaded at start-up, together with
// the libraries they bring: that costs start-up time and resident memory.
// The functions of theirs that the program calls are bound here instead, at
// their first call. The program does not link the common dialogs, so a
// call of another of their functions fails to link until it is added here;
// the toolchain links the shell by default, so a call of another of its
// functions links and loads the shell at start-up again: the start-up test
// sees that.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <string>

// The name of a function's import slot: 32-bit code decorates it with the
// size of the arguments (stdcall), 64-bit code has one calling convention
// and no decoration.
#if defined(_WIN64)
#define IMPORT_SLOT(name, argumentBytes) "__imp_" #name
#else
#define IMPORT_SLOT(name, argumentBytes) "__imp__" #name "@" #argumentBytes
#endif

namespace {

// From the system folder only: the program may sit in a folder anyone can
// write to, where a library of the same name must not be picked up.
FARPROC Resolve(const char* library, const char* name) {
  char folder[MAX_PATH + 1] = {};
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::string path = std::string(folder, length) + "\\" + library;
  HMODULE module = LoadLibraryA(path.c_str());
  return module ? GetProcAddress(module, name) : nullptr;
}

template <class Function>
Function Bound(const char* library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(Resolve(library, name)));
}

}  // namespace

extern "C" {

// Each starts as its loader: the loader binds the real function into the
// import slot that callers read, and calls it.
HINSTANCE WINAPI LoadShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                                   INT show);
BOOL WINAPI LoadShellExecuteExA(LPSHELLEXECUTEINFOA start);
BOOL WINAPI LoadShell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data);
BOOL WINAPI LoadGetOpenFileNameA(LPOPENFILENAMEA dialog);
DWORD WINAPI LoadCommDlgExtendedError();

decltype(&ShellExecuteA) shellExecuteSlot __asm__(IMPORT_SLOT(ShellExecuteA, 24)) = &LoadShellExecuteA;
decltype(&ShellExecuteExA) shellExecuteExSlot __asm__(IMPORT_SLOT(ShellExecuteExA, 4)) = &LoadShellExecuteExA;
decltype(&Shell_NotifyIconA) notifyIconSlot __asm__(IMPORT_SLOT(Shell_NotifyIconA, 8)) = &LoadShell_NotifyIconA;
decltype(&GetOpenFileNameA) openFileNameSlot __asm__(IMPORT_SLOT(GetOpenFileNameA, 4)) = &LoadGetOpenFileNameA;
decltype(&CommDlgExtendedError) dialogErrorSlot __asm__(IMPORT_SLOT(CommDlgExtendedError,
                                                                    0)) = &LoadCommDlgExtendedError;

HINSTANCE WINAPI LoadShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                                   INT show) {
  auto function = Bound<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
  if (!function) return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
  shellExecuteSlot = function;
  return function(window, operation, file, parameters, folder, show);
}

BOOL WINAPI LoadShellExecuteExA(LPSHELLEXECUTEINFOA start) {
  auto function = Bound<decltype(&ShellExecuteExA)>("shell32.dll", "ShellExecuteExA");
  if (!function) {
    SetLastError(ERROR_DLL_NOT_FOUND);
    return FALSE;
  }
  shellExecuteExSlot = function;
  return function(start);
}

BOOL WINAPI LoadShell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data) {
  auto function = Bound<decltype(&Shell_NotifyIconA)>("shell32.dll", "Shell_NotifyIconA");
  if (!function) return FALSE;
  notifyIconSlot = function;
  return function(message, data);
}

BOOL WINAPI LoadGetOpenFileNameA(LPOPENFILENAMEA dialog) {
  auto function = Bound<decltype(&GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
  if (!function) return FALSE;
  openFileNameSlot = function;
  return function(dialog);
}

DWORD WINAPI LoadCommDlgExtendedError() {
  auto function = Bound<decltype(&CommDlgExtendedError)>("comdlg32.dll", "CommDlgExtendedError");
  if (!function) return CDERR_INITIALIZATION;
  dialogErrorSlot = function;
  return function();
}

}  // extern "C"
