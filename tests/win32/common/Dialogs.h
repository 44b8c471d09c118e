#pragma once
// Answers the modal dialogs that the code under test opens on the test's own
// thread. Create the answerer before the call that opens a dialog: a
// background thread watches for a visible top-level window of this process
// that is a message box (class "#32770") or our input box (a window with the
// title asked for), records what it shows, and presses a button. Every wait
// is bounded, so a dialog that never comes or never goes cannot hang a run.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct DialogReply {
  int button = IDOK;                                    // IDOK or IDCANCEL
  std::string inputTitle;                               // title of the input box to answer; empty: message boxes only
  std::optional<std::string> inputText = std::nullopt;  // put into the input box's edit before the button is pressed
  DWORD delayMs = 0;                                    // how long a dialog stays open before it is answered
};

struct SeenDialog {
  enum class Kind { MessageBox, InputBox };
  Kind kind;
  std::string title;
  // A message box: its message. An input box: its edit's text as it was shown.
  std::string text;
};

class DialogAnswerer {
 public:
  explicit DialogAnswerer(DialogReply reply = DialogReply());
  // Stops watching; a dialog still open afterwards is left alone.
  ~DialogAnswerer();

  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  // Every dialog answered so far, in order.
  std::vector<SeenDialog> Seen() const;
  // The texts of the answered dialogs, in order.
  std::vector<std::string> Texts() const;
  // True once `count` dialogs have been answered; gives up after `milliseconds`.
  bool WaitForAnswers(size_t count, DWORD milliseconds) const;

 private:
  void Watch();
  HWND FindDialog(SeenDialog::Kind& kind) const;
  void Answer(HWND dialog, SeenDialog::Kind kind);

  const DialogReply reply_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<SeenDialog> seen_;
  std::vector<HWND> answered_;
  std::thread watcher_;
};
