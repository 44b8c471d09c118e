#include "platform/Win32Platform.h"

std::string ProgramCodePageText(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  std::string text(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
                   '\0');
  if (!text.empty())
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, &text[0], static_cast<int>(text.size()), nullptr, nullptr);
  return text;
}
