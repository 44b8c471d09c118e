// The Pad button: the module report in a Notepad window.
//
// Wine's Notepad ignores command 770, Notepad's Paste on Windows. So the
// real Notepad is checked for what the program does to it (started, found,
// retitled, the report on the clipboard), and the paste itself against a
// stand-in of the tests' own (VantorTarget --notepad), which pastes the
// clipboard on 770 as Notepad does.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CommandFixture.h"
#include "common/Dialogs.h"
#include "control/ModuleReport.h"
#include "control/NotepadReport.h"
#include "monitor/ListRows.h"

namespace {

// Finds running Notepads by the file name of their executable, ignoring case. A failed snapshot
// gives an empty set, the same as no Notepad running. The fixture compares two such sets to tell
// the Notepads a test started from those already open.
std::set<DWORD> NotepadProcesses() {
  std::set<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32 entry{};
  // Process32First fails unless the structure's size is filled in beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    const std::string name = entry.szExeFile;
    const std::string::size_type slash = name.find_last_of("\\/");
    // A name with a path is compared from behind its last slash, so "C:\windows\notepad.exe"
    // counts as "notepad.exe"; a name without a slash is compared from position 0.
    if (lstrcmpiA(name.substr(slash == std::string::npos ? 0 : slash + 1).c_str(), "notepad.exe") == 0)
      found.insert(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return found;
}

// The clipboard may be held for a moment by whoever wrote it last.
bool OpenClipboardSoon() {
  // Up to 100 tries 20 ms apart, so it gives up after about two seconds.
  for (int tries = 0; tries < 100; ++tries) {
    if (OpenClipboard(nullptr)) return true;
    Sleep(20);
  }
  return false;
}

// A clipboard that cannot be opened gives a text in brackets, which then shows up in the failed
// comparison. A clipboard without text gives an empty string.
std::string ClipboardText() {
  if (!OpenClipboardSoon()) return "(clipboard not available)";
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
      // The text is copied while the block is locked and the clipboard open, since the block
      // belongs to the clipboard and may go once it is closed.
      text = locked;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// A failed ASSERT in here leaves this helper but not the test that called it.
void PutOnClipboard(const std::string& text) {
  ASSERT_TRUE(OpenClipboardSoon());
  EmptyClipboard();
  // The clipboard takes movable memory, and CF_TEXT ends at a zero byte, hence the one byte more
  // than the text's size.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  ASSERT_NE(data, nullptr);
  memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
  GlobalUnlock(data);
  // Once this succeeds the system owns the block, so it is not freed here.
  EXPECT_NE(SetClipboardData(CF_TEXT, data), nullptr);
  CloseClipboard();
}

// Shift down in this thread's key state, which GetKeyState reads.
class ShiftHeld {
 public:
  ShiftHeld() { Set(0x80); }
  ~ShiftHeld() { Set(0); }
  // A copy would let Shift go when it is destroyed, while the first object is still meant to hold
  // it.
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;

 private:
  static void Set(BYTE state) {
    // The current state is read first so that the other keys keep theirs. The high bit, 0x80,
    // marks a key as down.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = state;
    SetKeyboardState(keys);
  }
};

// What the stand-in has pasted so far: the text of its edit.
std::string PastedInto(const TargetProcess& standIn) {
  HWND edit = FindWindowExA(standIn.Window(), nullptr, "EDIT", nullptr);
  if (!edit) return "(no edit)";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return "(no answer)";
  // WM_GETTEXT writes a closing zero that the length leaves out: a text of 5 characters needs 6
  // bytes, and the resize below cuts the string back to the 5 copied.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 2000,
                      &copied);
  text.resize(copied);
  return text;
}

class NotepadTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    before = NotepadProcesses();
  }
  void TearDown() override { EndStartedNotepads(); }

  void EndStartedNotepads() {
    for (DWORD pid : Started()) {
      HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
      if (!process) continue;
      TerminateProcess(process, 0);
      // TerminateProcess does not wait for the end. Waiting here, which needs the SYNCHRONIZE
      // right, keeps the ended process from being counted or its window found by the next check.
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }

  // Takes a new snapshot on each call: with 10 running before and 10 and 24 now, it gives 24.
  std::set<DWORD> Started() const {
    std::set<DWORD> started;
    for (DWORD pid : NotepadProcesses())
      if (!before.count(pid)) started.insert(pid);
    return started;
  }

  DWORD OwnerOf(HWND window) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner;
  }

  // The report of the module list as it stands.
  std::string Report(ProcessEnded ended = ProcessEnded::No) {
    std::vector<ModuleRowTexts> rows;
    for (int i = 0; i < form.ListView2->Count(); ++i) {
      RowTexts texts = TextsOf(form.ListView2->Item(i));
      rows.push_back({std::move(texts.caption), std::move(texts.subItems)});
    }
    return ModuleReport(form.Panel3->Caption(), ended, rows);
  }

  // A reference to the form's own object, which lets tests overwrite the window and process it
  // remembers.
  control::NotepadReport& report() { return form.Report(); }

  std::set<DWORD> before;
};

TEST_F(NotepadTest, EachClickStartsANotepadRetitlesItAndLeavesTheReportOnTheClipboard) {
  TargetProcess target("reported target");
  Select(target.Pid());
  ASSERT_GT(form.ListView2->Count(), 0);
  const std::string title = "Information on " + form.Panel3->Caption() + ":";
  // A known text, so that a report found later must have come from the click.
  PutOnClipboard("held before");
  DialogAnswerer answerer;

  form.bPad->Click();
  ASSERT_EQ(Started().size(), 1u);
  const DWORD first = *Started().begin();
  EXPECT_EQ(OwnerOf(report().ReportWnd), first);
  EXPECT_EQ(report().ReportPid, first);
  EXPECT_EQ(TargetProcess::WindowClassName(report().ReportWnd), "Notepad") << "not its main window";
  EXPECT_EQ(TargetProcess::WindowTitle(report().ReportWnd), title);
  EXPECT_EQ(ClipboardText(), Report());

  // Without Shift a further Notepad, though the first is still open.
  form.bPad->Click();
  ASSERT_EQ(Started().size(), 2u);
  EXPECT_NE(OwnerOf(report().ReportWnd), first);
  EXPECT_EQ(TargetProcess::WindowTitle(report().ReportWnd), title);
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(NotepadTest, WithShiftTheReportGoesIntoTheNotepadItOpenedLastWhileThatIsOpen) {
  TargetProcess target("reported with shift");
  Select(target.Pid());
  DialogAnswerer answerer;
  form.bPad->Click();
  ASSERT_EQ(Started().size(), 1u);
  HWND notepad = report().ReportWnd;
  // Changes the title so that the check after the second click shows it was set again.
  SetWindowTextA(notepad, "retitled meanwhile");
  {
    ShiftHeld shift;
    form.bPad->Click();
  }
  EXPECT_EQ(Started().size(), 1u) << "Shift started another Notepad";
  EXPECT_EQ(TargetProcess::WindowTitle(notepad), "Information on " + form.Panel3->Caption() + ":");

  // Once that Notepad is gone, Shift starts a new one.
  EndStartedNotepads();
  // The remembered handle is now stale, which is the state the next click has to cope with.
  ASSERT_FALSE(IsWindow(notepad));
  {
    ShiftHeld shift;
    form.bPad->Click();
  }
  EXPECT_EQ(Started().size(), 1u);
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(NotepadTest, TheReportIsPastedOnCommand770) {
  // Stands in for the Notepad the report opened.
  TargetProcess standIn("stand-in", "--notepad");
  Select(standIn.Pid());
  // Window and process are set as a pair; the test after this one shows that a window whose
  // process does not match is not reused.
  report().ReportWnd = standIn.Window();
  report().ReportPid = standIn.Pid();
  DialogAnswerer answerer;
  {
    ShiftHeld shift;
    form.bPad->Click();
    EXPECT_EQ(PastedInto(standIn), Report());
    form.bPad->Click();
  }
  EXPECT_EQ(PastedInto(standIn), Report() + Report()) << "a second report goes after the first";
  EXPECT_EQ(TargetProcess::WindowTitle(standIn.Window()), "Information on " + form.Panel3->Caption() + ":");
  EXPECT_TRUE(Started().empty());
  EXPECT_TRUE(answerer.Seen().empty());
}

// In both cases a Shift click must start a new Notepad and leave the other program's title and
// text alone.
TEST_F(NotepadTest, ShiftNeverReachesAWindowTheReportDidNotOpen) {
  TargetProcess other("other program", "--notepad");
  Select(other.Pid());
  DialogAnswerer answerer;
  const struct {
    const char* name;
    std::function<void()> before;
  } cases[] = {
      {"no report yet, the last lookup found the program", [&] { form.bTop->Click(); }},
      {"the report's window was taken over by another process",
       [&] {
         report().ReportWnd = other.Window();
         // Any number but the real owner's will do, as if the handle had passed to another
         // process.
         report().ReportPid = other.Pid() + 4;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Notepads stay open from case to case, so each case counts from its own start: 0 to 1, then 1
    // to 2.
    const size_t started = Started().size();
    c.before();
    {
      ShiftHeld shift;
      form.bPad->Click();
    }
    EXPECT_EQ(Started().size(), started + 1) << "no new Notepad";
    EXPECT_EQ(TargetProcess::WindowTitle(other.Window()), "other program");
    EXPECT_EQ(PastedInto(other), "");
  }
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(NotepadTest, WithNoProcessChosenNothingIsReported) {
  // SetUp builds the form but selects no row, so the caption that names the process is still
  // empty.
  ASSERT_EQ(form.Panel3->Caption(), "");
  PutOnClipboard("held before");
  DialogAnswerer answerer;
  form.bPad->Click();
  // The Notepad is started first and stays, empty and with its own title.
  ASSERT_EQ(Started().size(), 1u);
  EXPECT_EQ(TargetProcess::WindowTitle(report().ReportWnd).find("Information on"), std::string::npos);
  EXPECT_EQ(ClipboardText(), "held before");
  EXPECT_TRUE(answerer.Seen().empty());
}

std::optional<uint64_t> CreationTimeOf(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::nullopt;
  return (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// The list goes on showing the modules of a process that has ended, however
// it ended; the report says so in its first line and in the title.
TEST_F(NotepadTest, TheReportSaysWhenItsProcessHasEndedSinceItWasChosen) {
  const char kRemark[] = " (this process has ended since it was chosen)";
  const struct {
    const char* name;
    bool refreshed;  // the row has gone and nothing is selected
  } cases[] = {
      {"still listed", false},
      {"its row gone", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TargetProcess target("ends before the report");
    Select(target.Pid());
    const std::string fullName = form.Panel3->Caption();
    const std::string shown = Report();
    ASSERT_TRUE(TerminateProcess(target.Handle(), 7));
    ASSERT_TRUE(target.WaitForExit(5000));
    if (c.refreshed) {
      form.RefreshProcessList();
      ASSERT_FALSE(Listed(target.Pid()));
      ASSERT_EQ(form.ListView1->SelectedCount(), 0);
    }
    ASSERT_EQ(form.Panel3->Caption(), fullName) << "the list no longer shows the process";
    ASSERT_EQ(Report(), shown);

    DialogAnswerer answerer;
    form.bPad->Click();
    const std::string title = "Information on " + fullName + ":" + kRemark;
    EXPECT_EQ(TargetProcess::WindowTitle(report().ReportWnd), title);
    const std::string text = ClipboardText();
    EXPECT_EQ(text.substr(0, text.find("\r\n")), title);
    EXPECT_EQ(text, Report(ProcessEnded::SinceChosen));
    EXPECT_TRUE(answerer.Seen().empty());
    EndStartedNotepads();
  }
}

// Whether the process has ended, against processes of our own; a later
// process given the same identifier is stood in for by a live one whose
// creation time differs from the one kept.
TEST_F(NotepadTest, AProcessHasEndedWhenNoneHasItsIdentifierItHasEndedOrItIsALaterOne) {
  TargetProcess live("live");
  const std::optional<uint64_t> created = CreationTimeOf(live.Handle());
  ASSERT_TRUE(created);
  TargetProcess ended("ended");
  const std::optional<uint64_t> endedCreated = CreationTimeOf(ended.Handle());
  ASSERT_TRUE(TerminateProcess(ended.Handle(), 7));
  ASSERT_TRUE(ended.WaitForExit(5000));
  // Wine lets an ended process be opened for a while after its last handle
  // is closed, so an identifier the system never gives (they are multiples of
  // 4, far below this) stands in for one that no process has any more.
  const DWORD noneHasIt = 0xFFFFFFFC;
  const struct {
    const char* name;
    ProcessIdentity identity;
    ProcessEnded expected;
  } cases[] = {
      {"running", {live.Pid(), created}, ProcessEnded::No},
      {"running, its creation time unknown", {live.Pid(), std::nullopt}, ProcessEnded::No},
      {"ourselves", {GetCurrentProcessId(), CreationTimeOf(GetCurrentProcess())}, ProcessEnded::No},
      {"a later process with the identifier", {live.Pid(), *created + 1}, ProcessEnded::SinceChosen},
      {"ended, its handle still held", {ended.Pid(), endedCreated}, ProcessEnded::SinceChosen},
      {"ended, no process has the identifier", {noneHasIt, std::nullopt}, ProcessEnded::SinceChosen},
  };
  for (const auto& c : cases) EXPECT_EQ(control::EndedSince(c.identity), c.expected) << c.name;
}

}  // namespace
