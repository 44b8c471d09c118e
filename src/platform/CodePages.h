#pragma once
// The code pages of the program's single-byte texts: whether its own is
// UTF-8, and the system's old one, in which files written before may be.
#include <string>
#include <string_view>

struct CodePages {
  virtual ~CodePages() = default;
  // True when the program's texts are UTF-8 and the system has an old code
  // page beside it, so that a file it reads may be in either.
  virtual bool Utf8BesideOldCodePage() const = 0;
  // Appends `bytes`, read in the old code page, to `utf8` as UTF-8; false
  // when they cannot be converted.
  virtual bool OldToUtf8(std::string_view bytes, std::string& utf8) const = 0;
  // Appends the UTF-8 text in the old code page to `bytes`; false, with
  // nothing appended, when a character has no place there (no stand-in is
  // ever written for it) or the text is not UTF-8.
  virtual bool Utf8ToOld(std::string_view utf8, std::string& bytes) const = 0;
};
