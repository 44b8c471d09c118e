// bench_controls.exe: the main window's controls and nothing behind them.
// The same manifest (visual styles), fonts, kinds and numbers of controls
// and about as many rows as Vantor shows at start-up, made with bare Win32
// calls, no class library, no snapshot, no schedule. The start-up and memory
// benchmarks report it beside Vantor: what any program showing these
// controls pays on this platform, before any code of ours.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "BareWindow.h"

namespace {

HFONT Font(const char* name, int height, bool bold = false, bool underline = false) {
  return CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name);
}

HWND Child(const char* windowClass, const char* text, DWORD style, DWORD exStyle, int left, int top, int width,
           int height, HWND parent, HFONT font) {
  HWND child = CreateWindowExA(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, left, top, width, height,
                               parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

HWND List(HWND parent, int top, int height, const char* const* columns, const int* widths, int rows, HFONT font) {
  HWND list = Child(WC_LISTVIEWA, "", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
                    1, top, 479, height, parent, font);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int column = 0; column < 5; ++column) {
    LVCOLUMNA header{};
    header.mask = LVCF_TEXT | LVCF_WIDTH;
    header.cx = widths[column];
    header.pszText = const_cast<char*>(columns[column]);
    SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
  }
  for (int row = 0; row < rows; ++row) {
    char text[64];
    std::snprintf(text, sizeof text, "PROGRAM%d.EXE", row);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = text;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < 5; ++column) {
      std::snprintf(text, sizeof text, column == 4 ? "C:\\windows\\system32\\program%d.exe" : "%d", 100 + row);
      item.iSubItem = column;
      SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
  }
  return list;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  HWND window = bench::CreateBareWindow(instance, "VantorBenchControls", "Controls", WS_EX_CONTROLPARENT);
  if (!window) return 1;
  const HFONT listFont = Font("Times New Roman", 11), commandFont = Font("Arial", 11), windowFont = Font("Arial", 12);
  const HFONT titleFont = Font("Arial", 12, true, true);

  // The command column: panel, buttons, two number boxes with arrows, two
  // radio groups, two labels, a check box.
  HWND panel = Child("Static", "", 0, WS_EX_CONTROLPARENT, 489, 0, 96, 374, window, commandFont);
  static const char* const kButtons[] = {"&Hide", "&Caption", "Sho&w", "&Minimize", "&Top",  "Bottom", "&Kill",
                                         "&Destroy", "Pad", "Init", "Sl&eep", "&Start", "Sto&p", "S&ingle",
                                         "A&bout"};
  int top = 4;
  for (int i = 0; i < static_cast<int>(sizeof kButtons / sizeof *kButtons); ++i) {
    Child("Button", kButtons[i], WS_TABSTOP | BS_PUSHBUTTON, 0, i % 2 ? 43 : 3, top, i % 2 ? 49 : 39, 20, panel,
          commandFont);
    if (i % 2) top += 18;
  }
  for (int number = 0; number < 2; ++number) {
    HWND edit = Child("Edit", "0", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 35, 126 + number * 136, 58, 24, panel,
                      windowFont);
    HWND arrows = Child(UPDOWN_CLASSA, "", UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0, 0, 0, 0, panel,
                        windowFont);
    SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageA(arrows, UDM_SETRANGE32, 0, 99999);
  }
  static const char* const kGroups[] = {"Allow Inp&ut", "P&riority"};
  static const char* const kItems[] = {"Yes", "No", "Real", "High", "Norm", "Idle"};
  for (int group = 0; group < 2; ++group) {
    const int groupTop = group ? 183 : 151, rows = group ? 2 : 1;
    Child("Button", kGroups[group], BS_GROUPBOX, 0, 4, groupTop, 88, 14 + rows * 16, panel, commandFont);
    for (int item = 0; item < rows * 2; ++item)
      Child("Button", kItems[group * 2 + item], BS_AUTORADIOBUTTON | (item == 0 ? WS_GROUP | WS_TABSTOP : 0), 0,
            8 + (item % 2) * 40, groupTop + 13 + (item / 2) * 16, 40, 15, panel, commandFont);
  }
  Child("Static", "   U p d a t e :   ", 0, 0, 10, 230, 79, 15, panel, titleFont);
  Child("Static", "&Interval (sec.) :", 0, 0, 10, 246, 79, 15, panel, windowFont);
  Child("Button", "&AutoUpdate", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 330, 78, 17, panel, commandFont);

  // The lists, with the divider between them, and a hint window.
  static const char* const kProcessColumns[] = {"Process Name", "Process ID", "Module ID", "Priority", "Full Name"};
  static const int kProcessWidths[] = {100, 66, 66, 50, 195};
  static const char* const kModuleColumns[] = {"Module Name", "Global Count", "Process Count", "Size", "Path"};
  static const int kModuleWidths[] = {110, 72, 78, 60, 155};
  HWND lists = Child("Static", "", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0, 0, 481, 374, window, listFont);
  HWND processes = List(lists, 1, 221, kProcessColumns, kProcessWidths, 8, listFont);
  List(lists, 244, 129, kModuleColumns, kModuleWidths, 21, listFont);
  Child("Static", "", SS_ETCHEDFRAME, 0, 1, 223, 479, 17, lists, listFont);
  ListView_SetItemState(processes, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);

  ShowWindow(window, show);
  UpdateWindow(window);
  SetFocus(processes);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
