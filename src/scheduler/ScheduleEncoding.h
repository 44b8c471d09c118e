#pragma once
// The encoding of the schedule file. With the program's texts in UTF-8, a
// file that is valid UTF-8 is read as it is, and one that is not is taken as
// written before, in the system's old code page, and read converted; it is
// written back in the encoding it was read in, so that no stored line
// changes meaning. Otherwise the bytes are the program's own, as they are.
#include <string>
#include <string_view>

#include "platform/CodePages.h"

// Valid UTF-8: no overlong form, no surrogate, nothing past U+10FFFF and no
// sequence cut short or begun by a continuation byte.
bool IsUtf8(std::string_view bytes);

enum class ScheduleEncoding {
  kAsItIs,      // the program's code page is the system's: bytes as they are
  kUtf8,        // valid UTF-8 after any byte-order mark (pure ASCII too)
  kOldCodePage  // not valid UTF-8: the system's old code page, converted
};

// The text every reader sees (after the mark, up to a Ctrl-Z) decides.
ScheduleEncoding ScheduleEncodingOf(std::string_view bytes, const CodePages& codePages);

// How the bytes of one file are read and written back.
class ScheduleCoding {
 public:
  ScheduleCoding(const CodePages& codePages, std::string_view bytes)
      : codePages_(&codePages), encoding_(ScheduleEncodingOf(bytes, codePages)) {}
  ScheduleEncoding Encoding() const { return encoding_; }

  // A line of the file as the program reads it: the bytes themselves (no
  // copy), or converted into `buffer`.
  std::string_view ReadLine(std::string_view bytes, std::string& buffer) const;
  // The whole file so: a byte-order mark stays, and every reader passes it.
  std::string_view ReadFile(std::string_view bytes, std::string& buffer) const;
  // Appends a line of the program's to `bytes` as the file holds it; false,
  // with nothing appended, when the old code page has no place for it.
  bool WriteLine(std::string_view line, std::string& bytes) const;

  // For a line the old code page cannot hold: the file's bytes become UTF-8
  // behind a byte-order mark, every line meaning what it did, and this
  // coding UTF-8. False, with both as they were, when they cannot.
  bool TurnToMarkedUtf8(std::string& bytes);
  // The bytes to write for a new text of the file, in its encoding: the text
  // itself, but for a file in the old code page that would then read as
  // UTF-8 beyond ASCII (the one line that was not valid UTF-8 gone), which
  // turns to marked UTF-8 to keep its meaning. False when it cannot.
  bool Finish(std::string& text) const;

 private:
  const CodePages* codePages_;
  ScheduleEncoding encoding_;
};
