// Presses a button of a running program's window, as the screenshots of the
// user's guide need: Press.exe "<window title>" "<button caption>" waits up
// to ten seconds for the window, then posts the click and returns at once,
// so that a modal dialog the button opens does not hold it. The caption
// --close asks the window itself to close.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Search {
  const char* caption;
  HWND found;
};

BOOL CALLBACK FindButton(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  char text[256] = {};
  GetWindowTextA(child, text, sizeof(text));
  if (std::strcmp(text, search->caption) != 0) return TRUE;
  search->found = child;
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: Press.exe \"<window title>\" \"<button caption>\" | --close\n");
    return 2;
  }
  HWND window = nullptr;
  for (int tries = 0; tries < 100 && !window; ++tries) {
    window = FindWindowA(nullptr, argv[1]);
    if (!window) Sleep(100);
  }
  if (!window) {
    std::fprintf(stderr, "Press.exe: no window titled \"%s\"\n", argv[1]);
    return 1;
  }
  if (std::strcmp(argv[2], "--close") == 0) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
  }
  Search search{argv[2], nullptr};
  EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&search));
  if (!search.found) {
    std::fprintf(stderr, "Press.exe: no button \"%s\" in \"%s\"\n", argv[2], argv[1]);
    return 1;
  }
  PostMessageA(search.found, BM_CLICK, 0, 0);
  return 0;
}
