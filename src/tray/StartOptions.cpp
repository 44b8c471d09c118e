#include "tray/StartOptions.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

StartOptions ReadStartOptions(std::string_view commandLine) {
  StartOptions options;
  size_t at = 0;
  while (at < commandLine.size()) {
    while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
    if (at == commandLine.size()) break;
    std::string word;
    bool quoted = false;
    for (; at < commandLine.size() && (quoted || !IsBlank(commandLine[at])); ++at) {
      if (commandLine[at] == '"') {
        quoted = !quoted;
      } else {
        word += commandLine[at];
      }
    }
    const std::string option = Lower(word);
    if (option == "/tray" || option == "-tray" || option == "--tray") {
      options.tray = true;
    } else {
      options.unknown.push_back(word);
    }
  }
  return options;
}

std::string UnknownOptionsMessage(const StartOptions& options) {
  if (options.unknown.empty()) return std::string();
  std::string message = options.unknown.size() == 1 ? "Unknown option: " : "Unknown options: ";
  for (size_t i = 0; i < options.unknown.size(); ++i) message += (i ? ", \"" : "\"") + options.unknown[i] + "\"";
  message +=
      "\n\nVantor takes one option:\n"
      "  /tray    start minimised to the notification area\n\n"
      "Vantor starts as without it.";
  return message;
}
