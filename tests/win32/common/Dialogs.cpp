#include "common/Dialogs.h"

#include <algorithm>

namespace {

const DWORD kPollMs = 10;
// Each message sent to the test's thread waits at most this long: that
// thread may be busy elsewhere (even joining this one) rather than in a dialog.
const UINT kSendTimeoutMs = 1000;
const DWORD kCloseTimeoutMs = 3000;

std::string ClassName(HWND window) {
  char name[257] = {};  // class names are at most 256 characters
  GetClassNameA(window, name, sizeof(name));
  return name;
}

// The title as the system keeps it; unlike GetWindowTextA this sends no
// message to the window's thread, so it never waits for the test's thread.
std::string StoredTitle(HWND window) {
  wchar_t wide[512] = {};
  const int length = InternalGetWindowText(window, wide, 512);
  if (length <= 0) return std::string();
  std::string narrow(static_cast<size_t>(length) * 2 + 1, '\0');
  const int bytes =
      WideCharToMultiByte(CP_ACP, 0, wide, length, &narrow[0], static_cast<int>(narrow.size()), nullptr, nullptr);
  narrow.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
  return narrow;
}

// The text of a control of a dialog that runs on the test's thread.
std::string ControlText(HWND control) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, kSendTimeoutMs, &length)) return std::string();
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_BLOCK,
                           kSendTimeoutMs, &copied))
    return std::string();
  text.resize(std::min<size_t>(copied, length));
  return text;
}

struct ChildSearch {
  const char* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<ChildSearch*>(context);
  if (lstrcmpiA(ClassName(child).c_str(), search->className) == 0) search->found.push_back(child);
  return TRUE;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const char* className) {
  ChildSearch search{className, {}};
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct DialogSearch {
  const std::string* inputTitle;
  const std::vector<HWND>* answered;
  HWND dialog = nullptr;
  SeenDialog::Kind kind = SeenDialog::Kind::MessageBox;
};

BOOL CALLBACK FindOwnDialog(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<DialogSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  if (std::find(search->answered->begin(), search->answered->end(), window) != search->answered->end()) return TRUE;
  if (ClassName(window) == "#32770") {
    search->kind = SeenDialog::Kind::MessageBox;
  } else if (!search->inputTitle->empty() && StoredTitle(window) == *search->inputTitle) {
    search->kind = SeenDialog::Kind::InputBox;
  } else {
    return TRUE;
  }
  search->dialog = window;
  return FALSE;
}

}  // namespace

DialogAnswerer::DialogAnswerer(DialogReply reply) : reply_(std::move(reply)) {
  watcher_ = std::thread([this] { Watch(); });
}

DialogAnswerer::~DialogAnswerer() {
  stop_ = true;
  watcher_.join();
}

std::vector<SeenDialog> DialogAnswerer::Seen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

std::vector<std::string> DialogAnswerer::Texts() const {
  std::vector<std::string> texts;
  for (const SeenDialog& dialog : Seen()) texts.push_back(dialog.text);
  return texts;
}

bool DialogAnswerer::WaitForAnswers(size_t count, DWORD milliseconds) const {
  const DWORD started = GetTickCount();
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (seen_.size() >= count) return true;
    }
    if (GetTickCount() - started >= milliseconds) return false;
    Sleep(kPollMs);
  }
}

void DialogAnswerer::Watch() {
  while (!stop_) {
    SeenDialog::Kind kind;
    if (HWND dialog = FindDialog(kind))
      Answer(dialog, kind);
    else
      Sleep(kPollMs);
  }
}

HWND DialogAnswerer::FindDialog(SeenDialog::Kind& kind) const {
  // Only this thread writes answered_, so it reads it without the lock.
  DialogSearch search{&reply_.inputTitle, &answered_};
  EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&search));
  kind = search.kind;
  return search.dialog;
}

void DialogAnswerer::Answer(HWND dialog, SeenDialog::Kind kind) {
  SeenDialog seen{kind, StoredTitle(dialog), std::string()};
  HWND edit = nullptr;
  if (kind == SeenDialog::Kind::MessageBox) {
    // The message is the one static control with text; the icon has none.
    for (HWND label : ChildrenOfClass(dialog, "Static")) {
      seen.text = ControlText(label);
      if (!seen.text.empty()) break;
    }
  } else {
    const std::vector<HWND> edits = ChildrenOfClass(dialog, "Edit");
    if (!edits.empty()) {
      edit = edits.front();
      seen.text = ControlText(edit);
    }
  }

  for (DWORD waited = 0; waited < reply_.delayMs && !stop_; waited += kPollMs) Sleep(kPollMs);

  if (edit && reply_.inputText) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(reply_.inputText->c_str()), SMTO_BLOCK,
                        kSendTimeoutMs, &ignored);
  }

  // Recorded before the press, so that once the dialog's call returns the record is complete.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(seen);
    answered_.push_back(dialog);
  }
  HWND button = GetDlgItem(dialog, reply_.button);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(reply_.button, BN_CLICKED), reinterpret_cast<LPARAM>(button));

  const DWORD started = GetTickCount();
  while (!stop_ && IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - started < kCloseTimeoutMs)
    Sleep(kPollMs);
}
