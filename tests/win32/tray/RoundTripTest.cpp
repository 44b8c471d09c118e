// Vantor.exe as a user meets it, driven from this process: into the
// notification area and back by every way there is, and the icon's menu
// closed without a choice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/RunningVantor.h"
#include "tray/MenuAnswerer.h"
#include "tray/TrayIconLogic.h"

namespace {

bool InTheTray(HWND window) { return IsIconic(window) && !IsWindowVisible(window); }
bool Shown(HWND window) { return !IsIconic(window) && IsWindowVisible(window); }

// Every child window's rectangle, in the main window's client coordinates,
// in the order the system lists them: the same in every copy of Vantor.
using Layout = std::vector<std::pair<HWND, RECT>>;

BOOL CALLBACK AddChild(HWND child, LPARAM context) {
  auto* layout = reinterpret_cast<Layout*>(context);
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetAncestor(child, GA_ROOT), reinterpret_cast<POINT*>(&r), 2);
  layout->emplace_back(child, r);
  return TRUE;
}

Layout LayoutOf(HWND window) {
  Layout layout;
  EnumChildWindows(window, &AddChild, reinterpret_cast<LPARAM>(&layout));
  return layout;
}

std::string Describe(const std::pair<HWND, RECT>& child) {
  const RECT& r = child.second;
  return TargetProcess::WindowClassName(child.first) + " \"" + TargetProcess::WindowTitle(child.first) + "\" at " +
         std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

// The children that stand elsewhere than in `expected`; empty when none.
std::string Differences(const Layout& expected, const Layout& actual) {
  if (actual.size() != expected.size()) return "the number of children changed";
  std::string text;
  for (size_t i = 0; i < expected.size(); ++i)
    if (!EqualRect(&expected[i].second, &actual[i].second))
      text += "was " + Describe(expected[i]) + ", now " + Describe(actual[i]) + "\n";
  return text;
}

// The layout settles in Vantor's own thread: give it a moment to match.
std::string DifferencesOnceSettled(HWND window, const Layout& expected) {
  std::string text;
  for (int i = 0; i < 50; ++i) {
    text = Differences(expected, LayoutOf(window));
    if (text.empty()) break;
    Sleep(20);
  }
  return text;
}

struct Way {
  const char* name;
  std::function<void(RunningVantor&, HWND window)> go;
};

const Way kWaysIn[] = {
    {"title-bar minimise", [](RunningVantor&, HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
    {"ShowWindow minimise", [](RunningVantor&, HWND window) { ShowWindow(window, SW_MINIMIZE); }},
};

const Way kWaysOut[] = {
    {"click on the icon",
     [](RunningVantor& vantor, HWND) { PostMessageA(vantor.TrayWindow(), TrayCallbackMessage, 0, WM_LBUTTONUP); }},
    {"Show in the icon's menu",
     [](RunningVantor& vantor, HWND window) {
       MenuAnswerer answer({VK_DOWN, VK_RETURN}, vantor.Pid());
       PostMessageA(vantor.TrayWindow(), TrayCallbackMessage, 0, WM_RBUTTONUP);
       for (int i = 0; i < 250 && !Shown(window); ++i) Sleep(20);
     }},
    {"system restore", [](RunningVantor&, HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0); }},
    {"ShowWindow restore", [](RunningVantor&, HWND window) { ShowWindow(window, SW_RESTORE); }},
};

// One trip into the tray and back; the layout afterwards must be `expected`.
void RoundTrip(RunningVantor& vantor, HWND window, const Way& in, const Way& out, const Layout& expected,
               bool (*back)(HWND) = Shown) {
  SCOPED_TRACE(std::string(in.name) + ", then " + out.name);
  in.go(vantor, window);
  ASSERT_TRUE(vantor.MainWindowBecomes(InTheTray));
  out.go(vantor, window);
  ASSERT_TRUE(vantor.MainWindowBecomes(back));
  EXPECT_EQ(DifferencesOnceSettled(window, expected), "");
  // The restore goes on in Vantor's thread after the window shows; a minimise
  // sent before it ends would be handled inside it, quicker than any user.
  Sleep(200);
}

// The layout a normal start opens with; empty when it did not open.
Layout NormalStartLayout() {
  RunningVantor vantor(SW_SHOWNORMAL);
  HWND window = vantor.MainWindowOnce(Shown);
  return window ? LayoutOf(window) : Layout();
}

TEST(RoundTripTest, EveryWayIntoTheTrayAndOutLeavesEveryControlWhereItStood) {
  RunningVantor vantor(SW_SHOWNORMAL);
  HWND window = vantor.MainWindowOnce(Shown);
  ASSERT_TRUE(window);
  const Layout before = LayoutOf(window);
  ASSERT_GT(before.size(), 20u) << "the main window's controls";
  // One after the other in the same window: eight round trips in all.
  for (const Way& in : kWaysIn)
    for (const Way& out : kWaysOut) RoundTrip(vantor, window, in, out, before);
}

TEST(RoundTripTest, AMinimisedStartComesBackAsANormalStartOpens) {
  const Layout normal = NormalStartLayout();
  ASSERT_FALSE(normal.empty());
  const Way startedMinimised{"started minimised", [](RunningVantor&, HWND) {}};
  for (const Way& out : kWaysOut) {
    RunningVantor vantor(SW_SHOWMINIMIZED);
    HWND window = vantor.MainWindowOnce(InTheTray, 10000);
    ASSERT_TRUE(window);
    RoundTrip(vantor, window, startedMinimised, out, normal);
  }
}

// Started with /tray, as from a shortcut in the Startup folder: no window
// shows at any moment of the start, and the icon (whose click acts only
// while it is there) or its Show brings the window back whole, as a normal
// start opens it, and for good.
TEST(RoundTripTest, StartedInTheTrayNoWindowShowsUntilTheIconBringsItBackWhole) {
  const Layout normal = NormalStartLayout();
  ASSERT_FALSE(normal.empty());
  for (const Way& out : {kWaysOut[0], kWaysOut[1]}) {
    SCOPED_TRACE(out.name);
    // SW_SHOWMINIMIZED too, as a shortcut set to start minimised gives.
    RunningVantor vantor(RunningVantor::BesideTests(), SW_SHOWMINIMIZED, RunningVantor::Start::AndGoOn, "/tray");
    std::string shown;
    HWND window = nullptr;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 3000;) {
      for (HWND each : TargetProcess::TopLevelWindows(vantor.Pid()))
        if (IsWindowVisible(each) && shown.empty()) shown = TargetProcess::WindowTitle(each);
      if (!window) window = vantor.MainWindow();
      Sleep(5);
    }
    EXPECT_EQ(shown, "") << "a window was shown at the start";
    ASSERT_TRUE(window);
    ASSERT_TRUE(vantor.TrayWindow());
    out.go(vantor, window);
    ASSERT_TRUE(vantor.MainWindowBecomes(Shown));
    EXPECT_EQ(DifferencesOnceSettled(window, normal), "");
    Sleep(500);
    EXPECT_TRUE(Shown(window)) << "sent back at its first activation";
  }
}

// An option Vantor does not know is named in a message, with the options it
// has, and Vantor starts as without it.
TEST(RoundTripTest, AnUnknownOptionIsNamedAndVantorStartsAsWithoutIt) {
  RunningVantor vantor(RunningVantor::BesideTests(), std::nullopt, RunningVantor::Start::AndGoOn, "/minimised");
  HWND box = nullptr;
  for (const DWORD start = GetTickCount(); !box && GetTickCount() - start < 10000; Sleep(20))
    for (HWND each : TargetProcess::TopLevelWindows(vantor.Pid()))
      if (IsWindowVisible(each) && TargetProcess::WindowClassName(each) == "#32770") box = each;
  ASSERT_TRUE(box) << "no message";
  std::string text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (TargetProcess::WindowClassName(child) == "Static") text += TargetProcess::WindowTitle(child);
  EXPECT_NE(text.find("\"/minimised\""), std::string::npos) << text;
  EXPECT_NE(text.find("/tray"), std::string::npos) << text;
  EXPECT_TRUE(vantor.MainWindowBecomes(Shown)) << "not started as without the option";
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(vantor.MainWindowBecomes(Shown));
}

TEST(RoundTripTest, AMaximisedWindowComesBackMaximisedAndThenNormalAsItWas) {
  RunningVantor vantor(SW_SHOWNORMAL);
  HWND window = vantor.MainWindowOnce(Shown);
  ASSERT_TRUE(window);
  const Layout normal = LayoutOf(window);
  PostMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ASSERT_TRUE(vantor.MainWindowBecomes(IsZoomed));
  Sleep(100);
  const Layout maximised = LayoutOf(window);
  ASSERT_NE(Differences(normal, maximised), "") << "maximising moves the controls";
  RoundTrip(vantor, window, kWaysIn[0], kWaysOut[0], maximised,
            [](HWND w) { return Shown(w) && IsZoomed(w) != FALSE; });
  PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(vantor.MainWindowBecomes([](HWND w) { return Shown(w) && !IsZoomed(w); }));
  EXPECT_EQ(DifferencesOnceSettled(window, normal), "");
}

// The divider between the lists: the visible panel among the lists' siblings.
HWND DividerOf(HWND window) {
  HWND lists = FindWindowExA(window, nullptr, "VantorPanel", "Panel1");
  for (HWND child = FindWindowExA(lists, nullptr, "VantorPanel", nullptr); child;
       child = FindWindowExA(lists, child, "VantorPanel", nullptr))
    if (IsWindowVisible(child)) return child;
  return nullptr;
}

TEST(RoundTripTest, ADividerMovedFirstStaysWhereItWasPut) {
  RunningVantor vantor(SW_SHOWNORMAL);
  HWND window = vantor.MainWindowOnce(Shown);
  ASSERT_TRUE(window);
  HWND divider = DividerOf(window);
  ASSERT_TRUE(divider);
  RECT was;
  GetWindowRect(divider, &was);
  // Dragged 40 pixels up, as the mouse does it.
  PostMessageA(divider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  PostMessageA(divider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, static_cast<WORD>(-35)));
  PostMessageA(divider, WM_LBUTTONUP, 0, MAKELPARAM(10, static_cast<WORD>(-35)));
  RECT moved = was;
  for (int i = 0; i < 100 && moved.top == was.top; ++i) {
    Sleep(20);
    GetWindowRect(divider, &moved);
  }
  ASSERT_EQ(moved.top, was.top - 40);
  const Layout before = LayoutOf(window);
  RoundTrip(vantor, window, kWaysIn[0], kWaysOut[0], before);
  RoundTrip(vantor, window, kWaysIn[1], kWaysOut[2], before);
}

// The menu window shown in the process, or null.
HWND ShownMenu(DWORD pid) {
  for (HWND window = FindWindowExA(nullptr, nullptr, "#32768", nullptr); window;
       window = FindWindowExA(nullptr, window, "#32768", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == pid && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

bool MenuShownBecomes(DWORD pid, bool shown) {
  for (int i = 0; i < 150; ++i) {
    if ((ShownMenu(pid) != nullptr) == shown) return true;
    Sleep(20);
  }
  return false;
}

void Press(WORD key) {
  keybd_event(static_cast<BYTE>(key), 0, 0, 0);
  keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
}

void ClickAt(int x, int y) {
  SetCursorPos(x, y);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

// The keyboard and the mouse as the user has them: whichever window is in
// front gets them, so the menu sees them only if its owner was put there.
TEST(TrayMenuTest, EscOrAClickOutsideClosesTheMenuAndChoosesNothing) {
  RunningVantor vantor(SW_SHOWMINIMIZED);
  HWND window = vantor.MainWindowOnce(InTheTray, 10000);
  ASSERT_TRUE(window);
  TargetProcess target("Menu Target");
  const struct {
    const char* way;
    std::function<void()> close;
  } ways[] = {
      {"Esc", [] { Press(VK_ESCAPE); }},
      {"Esc, the second time the menu is open", [] { Press(VK_ESCAPE); }},
      {"a click outside", [] { ClickAt(100, 100); }},
      {"Esc after a click outside", [] { Press(VK_ESCAPE); }},
  };
  auto openMenu = [&] {
    SetForegroundWindow(target.Window());  // another program in front, as when the user goes to the icon
    SetCursorPos(640, 512);                // the menu opens here, well away from the click
    PostMessageA(vantor.TrayWindow(), TrayCallbackMessage, 0, WM_RBUTTONUP);
    return MenuShownBecomes(vantor.Pid(), true);
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    ASSERT_TRUE(openMenu());
    Sleep(100);  // the menu's loop has started
    way.close();
    EXPECT_TRUE(MenuShownBecomes(vantor.Pid(), false));
    // Closed for the next way, whatever the one above did.
    if (HWND menu = ShownMenu(vantor.Pid())) PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(MenuShownBecomes(vantor.Pid(), false));
    EXPECT_FALSE(vantor.Ended(0)) << "Close was not chosen";
    EXPECT_TRUE(InTheTray(window)) << "Show was not chosen";
  }
  // And the keys still choose: Show, by the keyboard.
  ASSERT_TRUE(openMenu());
  Sleep(100);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_TRUE(vantor.MainWindowBecomes(Shown));
}

}  // namespace
