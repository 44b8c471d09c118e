// bench_controls.exe: the main window's controls and nothing behind them.
// The same manifest (visual styles), window classes, styles, fonts, places
// and columns as Vantor's main window at start-up, made with bare Win32
// calls; the process list holds the rows of one process snapshot as Vantor
// first shows them, with the snapshot's own texts, no row selected and the
// module list empty. No class library, no image paths, no schedule. The
// start-up and memory benchmarks hold Vantor against it: what any program
// showing these controls pays on this platform, before any code of ours.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>

#include "BareWindow.h"

namespace {

// Clipping siblings keeps controls that overlap, such as the radio boxes and the buttons near
// them, from painting over each other.
const DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// The height is passed negative so that it means the height of the characters themselves; a
// positive one would be taken as the whole cell, with the leading included, and give smaller
// letters.
HFONT Font(const char* name, int height, bool bold = false, bool underline = false) {
  return CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name);
}

// A new control draws in the system font until it gets WM_SETFONT, hence the message right after
// creation. No redraw is asked for, since the main window is still hidden while its children are
// made. The position is relative to the parent's client area.
HWND Child(const char* windowClass, const char* text, DWORD style, DWORD exStyle, int left, int top, int width,
           int height, HWND parent, HFONT font) {
  HWND child = CreateWindowExA(exStyle, windowClass, text, style, left, top, width, height, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// Vantor's panels: a raised and a lowered bevel when asked (GWLP_USERDATA),
// and their caption in the middle.
LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // DefWindowProc does not keep a font for a window, so the panel remembers the handle as a window
  // property, from which WM_GETFONT and the painting below take it.
  if (message == WM_SETFONT) {
    SetPropA(window, "font", reinterpret_cast<HANDLE>(wParam));
    return 0;
  }
  if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(GetPropA(window, "font"));
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  // Each edge is one pixel wide and the area shrinks by one pixel a side after it, so the second
  // lies just inside the first and the caption inside both: a client area of 96 x 374 leaves 92 x
  // 370 for the text.
  if (GetWindowLongPtrA(window, GWLP_USERDATA)) {
    DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
    InflateRect(&area, -1, -1);
    DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&area, -1, -1);
  }
  // Holds 31 characters and the terminator; a longer caption is cut. An empty one skips the
  // drawing of text.
  char text[32];
  const int length = GetWindowTextA(window, text, sizeof text);
  if (length > 0) {
    HGDIOBJ previous = SelectObject(dc, GetPropA(window, "font"));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The font must be out of the device context again before EndPaint gives the context back.
    SelectObject(dc, previous);
  }
  EndPaint(window, &paint);
  return 0;
}

// Both redraw styles are needed because the bevels follow the edges and the caption is centred:
// after a change of size the whole panel is out of date, not just the uncovered strip.
void RegisterPanelClass(HINSTANCE instance, const char* name) {
  WNDCLASSA windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = PanelProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

HWND Panel(const char* caption, DWORD style, int left, int top, int width, int height, HWND parent, HFONT font,
           bool bevels) {
  // WS_EX_CONTROLPARENT lets the Tab handling of IsDialogMessageA go into the panel and reach the
  // controls on it.
  HWND panel = Child("VantorBenchPanel", caption, style, WS_EX_CONTROLPARENT, left, top, width, height, parent, font);
  // The flag may be set after creation because PanelProc reads it only on WM_PAINT, and no
  // painting takes place before the main window is shown.
  SetWindowLongPtrA(panel, GWLP_USERDATA, bevels);
  return panel;
}

struct Column {
  const char* caption;
  int width;
  int format;
};

// A report list whose last column fills the rest of its width.
HWND List(HWND parent, int top, int height, const Column (&columns)[5], HFONT font) {
  HWND list = Child(WC_LISTVIEWA, "", kChild | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                    WS_EX_CLIENTEDGE, 1, top, 479, height, parent, font);
  // The first argument is a mask, so only full-row selection is changed and other extended styles
  // stay as they are.
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int column = 0; column < 5; ++column) {
    LVCOLUMNA header{};
    header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    header.fmt = columns[column].format;
    header.cx = columns[column].width;
    // The structure also serves for reading captions back, so its pointer is not const; inserting
    // a column does not write through it.
    header.pszText = const_cast<char*>(columns[column].caption);
    SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
  }
  return list;
}

// The rows of one process snapshot, in its order, with the texts Vantor
// makes of them but for the full name, which is the snapshot's. Plain C
// calls: the C++ run-time would add its own weight to this program's.
void FillProcesses(HWND list) {
  static const struct {
    LONG base;
    const char* name;
  } kPriorities[] = {{4, "Idle"}, {8, "Normal"}, {13, "High"}, {24, "Real"}};
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32 entry{};
  // Process32First fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    // Ends up just past the last separator, or at the start when there is none:
    // "C:\WINDOWS\explorer.exe" gives "explorer.exe", which the loop below turns into
    // "EXPLORER.EXE".
    const char* name = entry.szExeFile;
    for (const char* c = entry.szExeFile; *c; ++c)
      if (*c == '\\' || *c == '/' || *c == ':') name = c + 1;
    char caption[MAX_PATH], processId[9], moduleId[9], priority[16];
    // The upper-casing works on this copy, because szExeFile is still needed unchanged for the
    // last column.
    lstrcpynA(caption, name, MAX_PATH);
    for (char* c = caption; *c; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    // Eight hexadecimal digits and the terminator fill the nine bytes exactly; process 300 becomes
    // "0000012C".
    std::snprintf(processId, sizeof processId, "%.8lX", entry.th32ProcessID);
    std::snprintf(moduleId, sizeof moduleId, "%.8lX", entry.th32ModuleID);
    // The text for a base priority the table lacks, such as "?: 6"; a match below overwrites it.
    // Even the longest 32-bit number fits: 3 + 11 characters and the terminator make 15 of 16
    // bytes.
    std::snprintf(priority, sizeof priority, "?: %ld", entry.pcPriClassBase);
    for (const auto& known : kPriorities)
      if (known.base == entry.pcPriClassBase) lstrcpynA(priority, known.name, sizeof priority);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // An index beyond the end appends the row, which keeps the snapshot's order. The message
    // returns the index the row really got, and the other columns are set by that.
    item.iItem = INT_MAX;
    item.pszText = caption;
    const int row = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    // In the order of kProcessColumns from its second entry on; the two have to be changed
    // together.
    char* subItems[] = {processId, moduleId, priority, entry.szExeFile};
    for (int column = 1; column < 5; ++column) {
      item.iSubItem = column;
      item.pszText = subItems[column - 1];
      SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
  }
  CloseHandle(snapshot);
}

void Hint(HWND tips, HWND window, HWND tool, const char* text) {
  TOOLINFOA info{};
  // The size without the structure's newest member is accepted by old and new versions of the
  // common controls; an older one refuses the full size, and the hint would be missing.
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  // uId is taken as a window handle, and the tooltip subclasses that window to see its mouse
  // messages, so the message loop need not relay them.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = window;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<char*>(text);
  SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX classes{sizeof classes,
                               ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  // Has to come before any control is made, as it registers the list, up-down and tooltip classes
  // used below.
  InitCommonControlsEx(&classes);
  RegisterPanelClass(instance, "VantorBenchPanel");
  RegisterPanelClass(instance, "VantorBenchGroup");
  HWND window = bench::CreateBareWindow(instance, "VantorBenchControls", "Controls", WS_EX_CONTROLPARENT,
                                        LoadIconA(instance, "MAINICON"), WS_CLIPCHILDREN);
  if (!window) return 1;
  const HFONT listFont = Font("Times New Roman", 11), commandFont = Font("Arial", 11), windowFont = Font("Arial", 12);
  const HFONT titleFont = Font("Arial", 12, true, true);
  // The main window owns the tooltip, so it is destroyed along with it.
  HWND tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);

  // The command column, in Vantor's tab order: buttons, two number boxes
  // with arrows, two radio groups, two labels, a check box.
  HWND panel = Panel("", kChild | WS_CLIPCHILDREN, 481, 0, 96, 374, window, commandFont, true);
  struct Place {
    const char* caption;
    int left, top, width, height;
  };
  // Creation order is also the Tab order, so the sequence of these calls matters as much as the
  // coordinates. The last button made is returned, so that a hint can be attached to it.
  auto buttons = [&](const Place* places, int count) {
    HWND last = nullptr;
    for (int i = 0; i < count; ++i)
      last = Child("Button", places[i].caption, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, places[i].left, places[i].top,
                   places[i].width, places[i].height, panel, commandFont);
    return last;
  };
  static const Place kCommands[] = {
      {"&Hide", 3, 4, 39, 20}, {"&Caption", 43, 4, 49, 20}, {"Sho&w", 3, 24, 39, 20}, {"&Minimize", 43, 24, 49, 20},
      {"&Top", 3, 44, 39, 20}, {"Bottom", 43, 44, 49, 20},  {"&Kill", 3, 64, 39, 20}, {"&Destroy", 43, 64, 49, 20}};
  // The run stops at the fifth button, "&Top", because the hint goes to the last one made; the
  // remaining three follow without a hint. The split of kCron below has the same reason.
  Hint(tips, window, buttons(kCommands, 5), "Bring to front");
  buttons(kCommands + 5, 3);
  static const Place kCron[] = {{"C &r o n", 3, 105, 89, 20}, {"Sl&eep", 3, 126, 32, 24}};
  Hint(tips, window, buttons(kCron, 1), "Cron Setup");
  buttons(kCron + 1, 1);
  // The width covers both parts, with the last 17 pixels for the arrows: left 35 and width 58 give
  // an edit from 35 to 76 and arrows from 76 to 93.
  auto number = [&](int left, int top, int width, int height) {
    HWND edit = Child("Edit", "0", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, left, top, width - 17,
                      height, panel, windowFont);
    HWND arrows =
        Child(UPDOWN_CLASSA, "", kChild | UDS_ARROWKEYS, 0, left + width - 17, top, 17, height, panel, commandFont);
    // The buddy is what lets the up and down keys in the edit work the arrows. No alignment style
    // is set, so the control stays where it was placed, and without UDS_SETBUDDYINT it does not
    // write its position into the edit.
    SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageA(arrows, UDM_SETRANGE32, static_cast<WPARAM>(-1000), 1000);
    return edit;
  };
  Hint(tips, window, number(35, 126, 58, 24), "Minutes to live");

  static const Place kInput[] = {{"Yes", 8, 12, 37, 19}, {"No", 47, 12, 37, 19}};
  static const Place kPriority[] = {
      {"Real", 8, 12, 43, 16}, {"High", 8, 28, 43, 16}, {"Norm", 51, 12, 48, 16}, {"Idle", 51, 28, 48, 16}};
  // The items are children of the box, so their places count from its corner: "Yes" at 8, 12 in
  // the box at 4, 151 stands at 12, 163 on the panel. The first item starts the group for the
  // arrow keys and is its Tab stop. BS_RADIOBUTTON leaves checking to the parent and PanelProc
  // does none, so a click marks no item.
  auto group = [&](const char* caption, DWORD style, int left, int top, int width, int height, const Place* items,
                   int count) {
    HWND box = Child("VantorBenchGroup", "", kChild | style, WS_EX_CONTROLPARENT, left, top, width, height, panel,
                     commandFont);
    Child("Button", caption, kChild | WS_GROUP | BS_GROUPBOX, 0, 0, 0, width, height, box, commandFont);
    for (int i = 0; i < count; ++i)
      Child("Button", items[i].caption, WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
            0, items[i].left, items[i].top, items[i].width, items[i].height, box, commandFont);
  };
  group("Allow Inp&ut", 0, 4, 151, 88, 33, kInput, 2);
  // Runs from -4 to 98 on a panel 96 wide, so the panel clips the left and right sides of the
  // frame.
  group("P&riority", WS_GROUP, -4, 183, 102, 47, kPriority, 4);
  Child("Static", "   U p d a t e :   ", kChild | WS_GROUP | SS_LEFT | SS_NOTIFY, 0, 10, 230, 81, 15, panel, titleFont);
  // The label has to be made directly before its number box: a static control takes no focus, so
  // its Alt key passes on to the next control in order.
  Child("Static", "&Interval (sec.) :", kChild | SS_LEFT | SS_NOTIFY, 0, 10, 246, 79, 15, panel, windowFont);
  number(22, 262, 57, 23);
  static const Place kUpdate[] = {{"&Start", 8, 286, 41, 22}, {"Sto&p", 8, 307, 41, 22}, {"S&ingle", 48, 286, 41, 43}};
  buttons(kUpdate, 3);
  HWND autoUpdate =
      Child("Button", "&AutoUpdate", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 330, 78, 17, panel, commandFont);
  SendMessageA(autoUpdate, BM_SETCHECK, BST_CHECKED, 0);
  // "Pad" and "Init" stand higher up in the column, but being made last they also come last in the
  // Tab order.
  static const Place kLast[] = {{"A&bout", 8, 350, 81, 18}, {"Pad", 3, 84, 39, 20}, {"Init", 43, 84, 49, 20}};
  buttons(kLast, 3);

  // The lists, the hidden bar that follows a drag, and the divider.
  static const Column kProcessColumns[] = {{"Process Name", 100, LVCFMT_LEFT},
                                           {"Process ID", 66, LVCFMT_LEFT},
                                           {"Module ID", 66, LVCFMT_LEFT},
                                           {"Priority", 50, LVCFMT_LEFT},
                                           {"Full Name", 50, LVCFMT_LEFT}};
  static const Column kModuleColumns[] = {{"Module Name", 110, LVCFMT_LEFT},
                                          {"Global Count", 72, LVCFMT_RIGHT},
                                          {"Process Count", 78, LVCFMT_RIGHT},
                                          {"Size", 60, LVCFMT_RIGHT},
                                          {"Path", 135, LVCFMT_LEFT}};
  HWND lists = Panel("Panel1", kChild | WS_CLIPCHILDREN, 0, 0, 481, 374, window, listFont, false);
  // The parts meet without a gap: this list covers 1 to 222, the divider 222 to 244 and the second
  // list 244 to 373.
  HWND processes = List(lists, 1, 221, kProcessColumns, listFont);
  HWND modules = List(lists, 244, 129, kModuleColumns, listFont);
  // Lacks WS_VISIBLE, unlike the other panels, so it exists but is not shown.
  Panel("pDragger", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 1, 200, 479, 22, lists, listFont, true);
  Panel("", kChild | WS_CLIPCHILDREN | WS_BORDER, 1, 222, 479, 22, lists, listFont, false);
  FillProcesses(processes);
  // On the last column this width setting means all the room that is left, so the 50 in the table
  // is only a starting value. The first four take 100 + 66 + 66 + 50 = 282 of the 479 pixels; the
  // fifth gets the rest, less the edges and any scroll bar.
  SendMessageA(processes, LVM_SETCOLUMNWIDTH, 4, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
  SendMessageA(modules, LVM_SETCOLUMNWIDTH, 4, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));

  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  // Centres the window in the desktop less the taskbar: a work area of 1024 x 768 at 0, 0 puts it
  // at 219, 183. The 585 and 401 must match the size in CreateBareWindow.
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - 585) / 2,
               area.top + (area.bottom - area.top - 401) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, show);
  UpdateWindow(window);
  SetFocus(processes);
  MSG msg;
  // Ends on WM_QUIT, which BareWindowProc posts when the window is destroyed, and also on -1, the
  // error result, which a plain test for non-zero would take for a message.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Handles Tab, arrow and Alt keys as in a dialog. A message it has dealt with must not be
    // dispatched a second time.
    if (IsDialogMessageA(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
