// The Pad button: the module list as a text report in a Notepad window,
// carried there through the clipboard, which keeps it afterwards.
//
// With Shift held the report goes into the Notepad window that an earlier
// report opened, while it is still there and still that Notepad's; no other
// program's window is ever retitled or sent Notepad's paste command.
#include <optional>
#include <string>
#include <vector>

#include "control/NotepadReport.h"

#include "control/ModuleReport.h"
#include "control/WindowLookup.h"
#include "platform/ProcessHandle.h"
#include "ui/Application.h"
#include "ui/Edits.h"
#include "ui/Forms.h"

namespace {

const char kCannotFind[] = "Error: Can't find the process";
const UINT kWindowsDirectoryCapacity = 257;
const DWORD kInputIdleMs = 10000;
// Notepad's Edit menu command Paste.
const WPARAM kNotepadPaste = 770;
// Notepad is another program: a send to it gives up rather than wait for a Notepad that hangs.
const UINT kNotepadAnswerMs = 2000;

// Starts Notepad from the Windows directory and waits until it waits for
// input; its process identifier, or 0 when it could not be started.
DWORD StartNotepad() {
  std::string path(kWindowsDirectoryCapacity, '\0');
  const UINT length = GetWindowsDirectoryA(&path[0], kWindowsDirectoryCapacity);
  if (length == 0 || length >= kWindowsDirectoryCapacity) return 0;
  path.resize(length);
  path += "\\notepad.exe";

  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION created{};
  if (!CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS | DETACHED_PROCESS, nullptr,
                      nullptr, &startup, &created))
    return 0;
  CloseHandle(created.hThread);
  // Whether it became idle or the time ran out, the window lookup decides.
  WaitForInputIdle(created.hProcess, kInputIdleMs);
  CloseHandle(created.hProcess);
  return created.dwProcessId;
}

// The window while it exists and belongs to the process, else nullptr.
HWND StillOwnedBy(HWND window, uint32_t processId) {
  if (!window || !IsWindow(window)) return nullptr;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return owner == processId ? window : nullptr;
}

void SendToNotepad(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR ignored = 0;
  // Its answer says nothing the command acts on.
  SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kNotepadAnswerMs, &ignored);
}

}  // namespace

ProcessEnded control::EndedSince(const ProcessIdentity& chosen) {
  const ProcessHandle process(chosen.processId, SYNCHRONIZE | ProcessQueryRight());
  // The system's answer when no process has the identifier; a refusal
  // (access denied) means that one does.
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER ? ProcessEnded::SinceChosen : ProcessEnded::No;
  if (WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0) return ProcessEnded::SinceChosen;
  const std::optional<uint64_t> created = process.CreationTime();
  return chosen.created && created && created != chosen.created ? ProcessEnded::SinceChosen : ProcessEnded::No;
}

control::NotepadReport::NotepadReport(ui::Control& window, ReportSource& source) : window_(window), source_(source) {}

void control::NotepadReport::Notepad() {
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  HWND window = shift ? StillOwnedBy(ReportWnd, ReportPid) : nullptr;
  if (!window) {
    const DWORD processId = StartNotepad();
    ui::Application::Instance().ProcessMessages();
    const std::optional<HWND> found = processId ? FindProcessWindow(processId) : std::nullopt;
    if (!found) {
      ui::ShowMessage(kCannotFind);
      return;
    }
    window = *found;
    ReportWnd = window;
    ReportPid = processId;
  }

  const std::string fullName = source_.FullName();
  if (fullName.empty()) return;

  // Asked as the report is made: the list may show a process that has ended.
  const std::optional<ProcessIdentity> listed = source_.ListedProcess();
  const ProcessEnded ended = listed ? EndedSince(*listed) : ProcessEnded::No;
  const std::string title = ModuleReportTitle(fullName, ended);
  SendToNotepad(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
  // A hidden box on the main window carries the report to the clipboard.
  // Its lines are not wrapped: they could only cost time.
  ui::Memo carrier(nullptr, &window_, ui::LineWrap::None);
  carrier.SetVisible(false);
  // Without the report on the clipboard, a paste would insert whatever it held before.
  if (!carrier.SetText(ModuleReport(fullName, ended, source_.ModuleRows()))) return;
  carrier.SelectAll();
  carrier.CopyToClipboard();
  SendToNotepad(window, WM_COMMAND, kNotepadPaste, 0);
}
