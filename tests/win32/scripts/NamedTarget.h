#pragma once
// Our target program copied under a name in another script and started
// through the wide calls, so that its name reaches the system whole
// whatever this program's code page; ended and deleted when it goes out of
// scope. The texts a test compares are UTF-8, told apart from the program's
// own single-byte texts by these two conversions.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "common/TargetProcess.h"
#include "scheduler/CopiedProgram.h"

inline std::string Utf8(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  std::string text(
      static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  if (!text.empty())
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &text[0], static_cast<int>(text.size()), nullptr, nullptr);
  return text;
}

inline std::wstring FromUtf8(const std::string& text) { return CopiedProgram::Wide(text, CP_UTF8); }

class NamedTarget : public CopiedProgram {
 public:
  // Copies the target (of this build's size, or `program` beside the tests)
  // to `path` and starts it with the arguments ("--no-window ...", or a title
  // for a window); waits until it waits for input, and for a titled window
  // until there is one.
  NamedTarget(const std::wstring& path, const std::string& arguments, const std::string& title = std::string(),
              const std::string& program = "VantorTarget.exe")
      : CopiedProgram(FromUtf8(TargetProcess::ExecutablePath(program)), path,
                      FromUtf8(arguments + (title.empty() ? "" : " " + title))) {
    for (int tries = 0; !title.empty() && !window_ && tries < 200; ++tries) {
      window_ = TargetProcess::FindTitledWindow(Pid(), title);
      if (!window_) Sleep(50);
    }
  }

  HWND Window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// The names the tests give their targets: each in a script outside code
// page 1252, and one of 104 characters, whose 304 bytes in UTF-8 are more
// than the 260 of a single-byte snapshot entry. (The emulator keeps at most
// 255 bytes of it on a Linux disk, but the process keeps the name it was
// started under, as Windows does.)
struct ScriptName {
  const char* script;
  std::wstring fileName;
  std::wstring caption;  // as the list shows it: a to z upper-cased, nothing else
};

inline std::wstring LongChineseStem() {
  std::wstring stem;
  for (int i = 0; i < 10; ++i) stem += L"一二三四五六七八九十";
  return stem;
}

inline const ScriptName kScriptNames[] = {
    {"Cyrillic", L"Цель.exe", L"Цель.EXE"},
    {"Chinese", L"目标程序.exe", L"目标程序.EXE"},
    {"Greek", L"Ελληνικά.exe", L"Ελληνικά.EXE"},
    {"long Chinese", LongChineseStem() + L".exe", LongChineseStem() + L".EXE"},
};
