// The About box: its layout, its version text, the title's shadow, the links
// it asks the shell for, and one new modal box per click of bAbout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "about/About.h"
#include "app/Form1.h"
#include "common/RunningVantor.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace {

class RecordingShell : public Shell {
 public:
  void Open(const ShellRequest& request) override { requests.push_back(request); }
  std::vector<ShellRequest> requests;
};

// WM_GETFONT answers null for a control left on the system font. GetObjectA then fails and the
// zeroed LOGFONTA comes back, so comparisons see an empty face name, not leftover memory.
LOGFONTA FontOf(const ui::Control* control) {
  LOGFONTA font{};
  auto handle = reinterpret_cast<HGDIOBJ>(SendMessageA(control->Handle(), WM_GETFONT, 0, 0));
  GetObjectA(handle, sizeof(font), &font);
  return font;
}

class AboutTest : public ::testing::Test {
 protected:
  RecordingShell shell;
  // Declared after shell because members are destroyed in reverse order: the box goes first, while
  // the shell it sends requests to still exists.
  TAbout about{nullptr, shell};
};

TEST_F(AboutTest, WindowIsAFixedTopMostDialogWithItsOwnIcon) {
  EXPECT_EQ(about.Caption(), "About Quintrel Task");
  EXPECT_EQ(about.ClientWidth(), 309);
  EXPECT_EQ(about.ClientHeight(), 194);
  const LONG style = GetWindowLongA(about.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME) << "fixed size";
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(GetWindowLongA(about.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_STREQ(FontOf(&about).lfFaceName, "MS Sans Serif");
  // A negative lfHeight is the character height without internal leading. 8 points at 96 DPI are 8
  // * 96 / 72 = 10.67, rounded to 11 pixels.
  EXPECT_EQ(FontOf(&about).lfHeight, -11);

  // WM_GETICON leaves the icon with its window, so it is not destroyed here. The two bitmaps from
  // GetIconInfo are copies that the caller must delete.
  auto icon = reinterpret_cast<HICON>(SendMessageA(about.Handle(), WM_GETICON, ICON_BIG, 0));
  ASSERT_TRUE(icon);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP picture{};
  GetObjectA(info.hbmColor, sizeof(picture), &picture);
  EXPECT_EQ(picture.bmWidth, 32);
  EXPECT_EQ(picture.bmHeight, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

TEST_F(AboutTest, ControlsAsDesigned) {
  EXPECT_EQ(about.Panel1->Parent(), &about);
  EXPECT_EQ(about.Panel1->Left(), 4);
  EXPECT_EQ(about.Panel1->Top(), 4);
  EXPECT_EQ(about.Panel1->Width(), 301);
  EXPECT_EQ(about.Panel1->Height(), 181);
  const struct {
    ui::Label* label;
    const char* name;
    int left, top, width, height;
    const char* text;  // null: set when shown
    const char* face;
    int fontHeight;
    COLORREF color;
    bool transparent;
    // True expects both a cursor of the label's own and a double-click handler, false expects
    // neither.
    bool link;
  } cases[] = {
      {about.lVersion, "lVersion", 133, 4, 135, 24, nullptr, "MS Sans Serif", 19, RGB(128, 128, 0), true, false},
      {about.Label8, "Label8", 76, 84, 160, 13, "www.vantor.example", "MS Sans Serif", 11, RGB(0, 0, 255), false, true},
      {about.Label6, "Label6", 83, 100, 128, 13, "info@vantor.example", "MS Sans Serif", 11, RGB(0, 0, 255), false,
       true},
      {about.Label3, "Label3", 49, 26, 181, 56, "Vantor", "Arial", 48, RGB(0, 0, 0), true, false},
      {about.Label1, "Label1", 45, 25, 181, 56, "Vantor", "Arial", 48, RGB(0, 0, 255), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.label->Name(), c.name);
    EXPECT_EQ(c.label->Parent(), about.Panel1);
    EXPECT_EQ(c.label->Left(), c.left);
    EXPECT_EQ(c.label->Top(), c.top);
    EXPECT_EQ(c.label->Width(), c.width);
    EXPECT_EQ(c.label->Height(), c.height);
    // A null text must be skipped: comparing a string with a null pointer is undefined.
    if (c.text) {
      EXPECT_EQ(c.label->Caption(), c.text);
    }
    const LOGFONTA font = FontOf(c.label);
    EXPECT_STREQ(font.lfFaceName, c.face);
    EXPECT_EQ(font.lfHeight, -c.fontHeight);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(c.label->FontColor(), c.color);
    EXPECT_EQ(c.label->Transparent(), c.transparent);
    EXPECT_EQ(c.label->Cursor() != nullptr, c.link);
    EXPECT_EQ(static_cast<bool>(c.label->OnDblClick), c.link);
  }
}

// Later labels are drawn over earlier ones: down the Z order from the top,
// the blue title comes before its shadow.
TEST_F(AboutTest, TheBlueTitleLiesOverItsShadowFourRightAndOneDown) {
  EXPECT_EQ(about.Label3->Left() - about.Label1->Left(), 4);
  EXPECT_EQ(about.Label3->Top() - about.Label1->Top(), 1);
  std::vector<HWND> fromTop;
  for (HWND w = GetWindow(about.Panel1->Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) fromTop.push_back(w);
  const std::vector<HWND> expected = {about.Label1->Handle(), about.Label3->Handle(), about.Label6->Handle(),
                                      about.Label8->Handle(), about.lVersion->Handle()};
  EXPECT_EQ(fromTop, expected);

  // Both copies show: black pixels where the shadow sticks out, blue ones in the title.
  about.Show();
  // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes in the labels, which
  // are windows of their own. Otherwise the pixels could be read before the titles are drawn.
  RedrawWindow(about.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ui::Application::Instance().ProcessMessages();
  HDC dc = GetDC(about.Panel1->Handle());
  int black = 0, blue = 0;
  // The scan covers both titles together: Label1 spans x 45 to 225 and y 25 to 80, Label3 x 49 to
  // 229 and y 26 to 81.
  for (int y = 25; y < 82; ++y)
    for (int x = 45; x < 230; ++x) {
      COLORREF pixel = GetPixel(dc, x, y);
      // Only exact colours count. Pixels blended by font smoothing add to neither sum, so the
      // limits below are low minimums, not expected areas.
      black += pixel == RGB(0, 0, 0);
      blue += pixel == RGB(0, 0, 255);
    }
  ReleaseDC(about.Panel1->Handle(), dc);
  EXPECT_GT(blue, 100);
  EXPECT_GT(black, 20) << "the shadow is painted, not clipped away by the title";
}

TEST_F(AboutTest, ShowingSetsTheVersionWhateverItsText) {
  about.lVersion->SetCaption("designed text");
  about.Show();
  EXPECT_EQ(about.lVersion->Caption(), "Version 97.6.7");
  // Changed once more and the handler called directly, to show that each run of FormShow
  // overwrites the text, not just the first.
  about.lVersion->SetCaption("changed");
  about.FormShow(&about);
  EXPECT_EQ(about.lVersion->Caption(), "Version 97.6.7");
}

// Vantor.exe's version resource and manifest name the version the box shows.
TEST_F(AboutTest, TheProgramFileCarriesTheVersionTheBoxShows) {
  about.Show();
  const std::string program = RunningVantor::BesideTests();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
  ASSERT_GT(size, 0u) << program;
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  const std::pair<DWORD, DWORD> numbers[] = {{fixed->dwFileVersionMS, fixed->dwFileVersionLS},
                                             {fixed->dwProductVersionMS, fixed->dwProductVersionLS}};
  for (const auto& [high, low] : numbers) {
    EXPECT_EQ("Version " + std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
                  std::to_string(HIWORD(low)),
              about.lVersion->Caption());
    EXPECT_EQ(LOWORD(low), 0);
  }
  for (const char* name : {"FileVersion", "ProductVersion"}) {
    char* text = nullptr;
    ASSERT_TRUE(VerQueryValueA(info.data(), (std::string("\\StringFileInfo\\040904E4\\") + name).c_str(),
                               reinterpret_cast<void**>(&text), &length))
        << name;
    EXPECT_EQ("Version " + std::string(text), about.lVersion->Caption()) << name;
  }

  HMODULE image = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(image);
  HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  ASSERT_TRUE(found);
  const char* manifest = static_cast<const char*>(LockResource(LoadResource(image, found)));
  const std::string text(manifest, SizeofResource(image, found));
  FreeLibrary(image);
  EXPECT_NE(text.find("name=\"Vantor\" version=\"97.6.7.0\""), std::string::npos) << text;
}

TEST_F(AboutTest, ADoubleClickOpensTheLinkTheLabelsNameChooses) {
  about.Show();
  const ShellRequest web{"http://www.vantor.example", SW_SHOWNA};
  const ShellRequest mail{"mailto:info@vantor.example", SW_SHOW};
  const struct {
    ui::Label* label;
    ShellRequest expected;
  } cases[] = {{about.Label6, mail}, {about.Label8, web}, {about.Label1, web}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label->Name());
    shell.requests.clear();
    // The order in which Windows reports a double click: down, up, double click, up. Sent messages
    // are handled before SendMessageA returns, so the requests can be checked at once.
    SendMessageA(c.label->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(c.label->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(shell.requests.empty()) << "a single click opens nothing";
    SendMessageA(c.label->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(c.label->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].file, c.expected.file);
    EXPECT_EQ(shell.requests[0].showCommand, c.expected.showCommand);
  }
  // The name decides, not the text.
  shell.requests.clear();
  // Label8 now reads like the mail label, yet the web address is still expected.
  about.Label8->SetCaption(about.Label6->Caption());
  about.Label8DblClick(about.Label8);
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(shell.requests[0].file, web.file);
  // The version label and the shadow have no link.
  SendMessageA(about.lVersion->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
  // The one request is left from the direct call above; a link on the version label would make it
  // two.
  EXPECT_EQ(shell.requests.size(), 1u);
}

// What one opening of the box looked like from inside its modal loop.
struct Opening {
  HWND window = nullptr;
  bool topMost = false;
  bool mainDisabled = false;
  std::string version;
};

TEST(AboutClickTest, EachClickOpensANewModalBoxAndDestroysItWhenClosed) {
  TForm1 form(nullptr);
  form.Show();
  std::vector<Opening> openings;
  ui::Timer closer(nullptr);
  closer.SetInterval(20);
  closer.OnTimer = [&](ui::Object*) {
    HWND window = FindWindowA(nullptr, "About Quintrel Task");
    // The version is set on showing, so a tick that finds the box still hidden waits for a later
    // one.
    if (!window || !IsWindowVisible(window)) return;
    // WM_CLOSE is only posted, so another tick can come before it is handled. Without this check
    // one click could be recorded twice.
    if (!openings.empty() && openings.back().window == window) return;  // already closing
    auto* about = dynamic_cast<TAbout*>(ui::Control::FromHandle(window));
    ASSERT_TRUE(about);
    openings.push_back({window, (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                        !IsWindowEnabled(form.Handle()), about->lVersion->Caption()});
    PostMessageA(window, WM_CLOSE, 0, 0);  // the close box
  };
  closer.SetEnabled(true);
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    // Blocks until the box is closed; the timer's ticks are dispatched by the modal loop
    // meanwhile. With the timer off, this call would never return.
    SendMessageA(form.bAbout->Handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(openings.size(), static_cast<size_t>(click)) << "the click returns once the box is closed";
    const Opening& opened = openings.back();
    EXPECT_FALSE(IsWindow(opened.window)) << "destroyed as soon as it closed";
    EXPECT_TRUE(opened.topMost);
    EXPECT_TRUE(opened.mainDisabled) << "modal: the main window waits";
    EXPECT_EQ(opened.version, "Version 97.6.7");
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
  }
  EXPECT_NE(openings[0].window, openings[1].window) << "a new box each time";
}

// Returning TRUE goes on to the next child, FALSE ends the enumeration. The pair carries the
// caption in and the first match out.
BOOL CALLBACK FindCaptioned(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<std::pair<const char*, HWND>*>(context);
  if (TargetProcess::WindowTitle(child) != search->first) return TRUE;
  search->second = child;
  return FALSE;
}

// EnumChildWindows also descends into children of children, so a button on a panel is found. The
// caption must include its ampersand, which is part of the window text. Null when nothing matches.
HWND ChildCaptioned(HWND window, const char* caption) {
  std::pair<const char*, HWND> search{caption, nullptr};
  EnumChildWindows(window, &FindCaptioned, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// Polls for about 5 seconds, 250 times 20 ms, then gives null. A box that exists but is still
// hidden does not count.
HWND ShownAbout(DWORD pid) {
  for (int i = 0; i < 250; ++i) {
    HWND about = TargetProcess::FindTitledWindow(pid, "About Quintrel Task");
    if (about && IsWindowVisible(about)) return about;
    Sleep(20);
  }
  return nullptr;
}

// Vantor.exe itself: the box opened by its button and closed by a key, sent
// where the keyboard sends it, to the window with the focus.
TEST(AboutKeysTest, EscAndEnterCloseTheBox) {
  RunningVantor vantor(SW_SHOWNORMAL);
  HWND window = vantor.MainWindowOnce(IsWindowVisible);
  ASSERT_TRUE(window);
  HWND button = ChildCaptioned(window, "A&bout");
  ASSERT_TRUE(button);
  const struct {
    const char* name;
    WPARAM key;
  } keys[] = {{"Esc", VK_ESCAPE}, {"Enter", VK_RETURN}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    PostMessageA(button, BM_CLICK, 0, 0);
    HWND about = ShownAbout(vantor.Pid());
    ASSERT_TRUE(about);
    // Shown first, activated after, and the focus moved into it last: the
    // keys go to it once both have happened.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    HWND focus = nullptr;
    for (int i = 0; i < 250; ++i) {
      ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(about, nullptr), &thread));
      focus = thread.hwndFocus ? thread.hwndFocus : thread.hwndActive;
      if (thread.hwndActive == about && GetAncestor(focus, GA_ROOT) == about) break;
      Sleep(20);
    }
    ASSERT_EQ(GetAncestor(focus, GA_ROOT), about);
    PostMessageA(focus, WM_KEYDOWN, key.key, 1);
    PostMessageA(focus, WM_KEYUP, key.key, 0xC0000001);
    for (int i = 0; i < 100 && IsWindow(about); ++i) Sleep(20);
    EXPECT_FALSE(IsWindow(about)) << "closed, and destroyed with its closing";
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(IsWindowVisible(window)) << "the main window stays";
    EXPECT_FALSE(vantor.Ended(0));
    // Left open by the key: closed for the next one.
    if (IsWindow(about)) PostMessageA(about, WM_CLOSE, 0, 0);
  }
}

}  // namespace
