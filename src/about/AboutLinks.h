#pragma once
// The maker's two addresses, and what a double click on a label of the About
// box asks the shell to open. The shell itself is behind an interface, so
// that tests can record the request instead of starting a browser.
#include <string>

#include "base/ShowCommands.h"

extern const char kWebAddress[];   // as the label shows it
extern const char kWebPage[];      // as the shell opens it
extern const char kMailAddress[];  // as the label shows it, and after "mailto:"

struct ShellRequest {
  std::string file;
  int showCommand;
  bool operator==(const ShellRequest& other) const { return file == other.file && showCommand == other.showCommand; }
};

// The label's component name decides, not its text: "Label6" starts a mail,
// every other label opens the web page.
ShellRequest LinkFor(const std::string& labelName);

struct Shell {
  virtual ~Shell() = default;
  // Opens a document or an address with the program registered for it. The
  // result is not reported: the shell shows its own message when it cannot.
  virtual void Open(const ShellRequest& request) = 0;
};
