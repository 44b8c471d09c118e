#pragma once
// The command line Vantor is started with. One option: /tray (also -tray or
// --tray, in any letter case) starts it minimised to the notification area,
// as a shortcut in the Startup folder would, with no window shown first.
// Anything else is named in a message, and Vantor starts as without it.
#include <string>
#include <string_view>
#include <vector>

struct StartOptions {
  bool tray = false;
  std::vector<std::string> unknown;  // in the order given
};

// The words after the program's name: blanks and tabs part them, and a word
// in double quotes may hold blanks.
StartOptions ReadStartOptions(std::string_view commandLine);

// What the user is told of the words not understood; empty when none.
std::string UnknownOptionsMessage(const StartOptions& options);
