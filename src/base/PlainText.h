#pragma once
// What every text of the program shares: the line end of the files and
// reports it writes, and the letter case of a to z alone (accented letters
// of the code page keep theirs).
#include <string>

inline constexpr char kLineEnd[] = "\r\n";

constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string UpperAscii(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}
