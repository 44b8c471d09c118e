// The three forms at the screen's DPI, whatever it is: each place and size
// of the design times the DPI over 96, the fonts with it, no text cut and
// every radio mark clear of its text; and a DPI change, as a move to a
// screen of another scale sends it, that takes every control to the new
// scale and keeps what the user had chosen.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "about/About.h"
#include "app/Form1.h"
#include "common/GroupCaption.h"
#include "common/TemporaryFolder.h"
#include "common/TextWidth.h"
#include "common/WindowPlace.h"
#include "fakes/FakePlatform.h"
#include "scheduler/Cron.h"
#include "scheduler/CronForm.h"

namespace {

// The screen's DPI as the system reports it to a program that asked for
// per-monitor awareness (Wine reads it from LogPixels).
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// WM_DPICHANGED, which the headers give only to programs for Windows 7 and later.
const UINT kDpiChanged = 0x02E0;

int AtDpi(int design, int dpi) { return MulDiv(design, dpi, 96); }

// A control's place and size in the design, at 96 DPI.
struct Designed {
  const char* name;
  ui::Control* control;
  int left, top, width, height;
};

// A label shows the whole of its text.
void ExpectWhole(ui::Label* label) {
  const RECT place = PlaceInParent(label->Handle());
  EXPECT_LE(TextWidth(label->Handle(), label->Caption()), place.right - place.left) << label->Caption();
}

// Each side within `slack` pixels of the design's times the scale; labels
// and check boxes may grow to their text, on either side, covering what the
// design gives them.
void ExpectAtScale(const std::vector<Designed>& controls, int dpi, int slack) {
  for (const Designed& d : controls) {
    SCOPED_TRACE(d.name);
    const RECT place = PlaceInParent(d.control->Handle());
    EXPECT_NEAR(place.top, AtDpi(d.top, dpi), slack);
    if (dynamic_cast<ui::Label*>(d.control)) {
      EXPECT_LE(place.left, AtDpi(d.left, dpi) + slack);
      EXPECT_GE(place.right, AtDpi(d.left + d.width, dpi) - slack);
    } else if (dynamic_cast<ui::CheckBox*>(d.control)) {
      EXPECT_NEAR(place.left, AtDpi(d.left, dpi), slack);
      EXPECT_GE(place.right - place.left, AtDpi(d.width, dpi) - slack);
    } else {
      EXPECT_NEAR(place.left, AtDpi(d.left, dpi), slack);
      EXPECT_NEAR(place.right - place.left, AtDpi(d.width, dpi), slack);
    }
    EXPECT_NEAR(place.bottom - place.top, AtDpi(d.height, dpi), slack);
  }
}

LOGFONTA FontOf(HWND window) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// A font of the design at the scale, to the nearest pixel: a height that
// falls on a half may go either way.
void ExpectFontAtScale(HWND window, int design, int dpi) {
  EXPECT_NEAR(-FontOf(window).lfHeight, design * dpi / 96.0, 0.5) << design << " pixels at 96 DPI";
}

std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The labels of a design keep inside what their parent shows within its
// border, and clear of the control to their right, by the two pixels the
// window keeps at 96 DPI times the scale, give or take one: a text wider at
// the scale than the design's must not run into either.
void ExpectLabelsClear(const std::vector<Designed>& controls, int dpi) {
  const int gap = AtDpi(2, dpi) - 1;
  for (const Designed& d : controls) {
    if (!dynamic_cast<ui::Label*>(d.control)) continue;
    SCOPED_TRACE(d.name);
    HWND label = d.control->Handle();
    const RECT place = PlaceInParent(label);
    auto* parent = dynamic_cast<ui::Container*>(ui::Control::FromHandle(GetParent(label)));
    ASSERT_TRUE(parent);
    const RECT inside = parent->AlignRect();
    EXPECT_GE(place.left, inside.left) << "past the parent's left border";
    EXPECT_LE(place.right, inside.right - gap) << "at or past the parent's right border";
    for (HWND other = GetWindow(label, GW_HWNDFIRST); other; other = GetWindow(other, GW_HWNDNEXT)) {
      if (other == label || !IsWindowVisible(other)) continue;
      const RECT beside = PlaceInParent(other);
      const bool sameRow = beside.top < place.bottom && place.top < beside.bottom;
      if (sameRow && beside.left >= AtDpi(d.left + d.width, dpi) - 1) {
        EXPECT_GE(beside.left - place.right, gap) << "runs into the control beside it, " << TextOf(other);
      }
    }
  }
}

// The first cell of a list of the same kind and font as `list`, holding
// `text` in a column `width` pixels wide, as the list paints it.
std::vector<COLORREF> PaintedCell(HWND list, const std::string& text, int width, int shown) {
  HWND scratch = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0, 600, 200,
                                 GetParent(list), nullptr, nullptr, nullptr);
  SendMessageA(scratch, WM_SETFONT, SendMessageA(list, WM_GETFONT, 0, 0), FALSE);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = width;
  SendMessageA(scratch, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(scratch, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  RECT cell;
  ListView_GetItemRect(scratch, 0, &cell, LVIR_BOUNDS);
  HDC screen = GetDC(scratch);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 600, 200);
  HGDIOBJ old = SelectObject(dc, picture);
  SendMessageA(scratch, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  std::vector<COLORREF> pixels;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = 0; x < shown; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  ReleaseDC(scratch, screen);
  DestroyWindow(scratch);
  return pixels;
}

// A text shows whole in the first column of `list` when the list paints
// it there as it does in a column with room to spare (a cut text ends in
// an ellipsis).
bool ShownWhole(HWND list, const std::string& text) {
  const int width = ListView_GetColumnWidth(list, 0);
  return PaintedCell(list, text, width, width) == PaintedCell(list, text, 4 * width, width);
}

// Each item of a radio group holds its mark and its text, as high as the
// mark, inside what its parent shows, and clear of the other items.
void ExpectRadioItemsWhole(ui::RadioGroup* group, int dpi) {
  SCOPED_TRACE(group->Caption());
  const int mark = 12 * dpi / 96 + 1;  // the system's mark, as Wine draws it
  RECT shown;
  GetClientRect(GetParent(group->Handle()), &shown);
  MapWindowPoints(GetParent(group->Handle()), nullptr, reinterpret_cast<POINT*>(&shown), 2);
  std::vector<RECT> places;
  for (int i = 0; i < group->Count(); ++i) {
    HWND item = group->ItemHandle(i);
    const std::string text = TextOf(item);
    SCOPED_TRACE(text);
    RECT place;
    GetWindowRect(item, &place);
    EXPECT_LE(MarkWidth(item) + TextWidth(item, text), place.right - place.left) << "text cut or over the mark";
    EXPECT_GE(place.bottom - place.top, mark) << "the mark is cut";
    // Beyond the bevel of a panel, which is not scaled.
    EXPECT_GE(place.left, shown.left + 2) << "the mark is cut on the left";
    for (const RECT& other : places) {
      RECT common;
      EXPECT_FALSE(IntersectRect(&common, &place, &other)) << "overlaps an item before it";
    }
    places.push_back(place);
  }
}

// The client area of a design with its frame of that time, at the scale.
void ExpectClientAtScale(ui::Form& form, int width, int height, int dpi) {
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_NEAR(client.right, AtDpi(width, dpi), 1);
  EXPECT_NEAR(client.bottom, AtDpi(height, dpi), 1);
}

// The size of an icon's picture.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return SIZE{0, 0};
  BITMAP picture{};
  GetObjectA(info.hbmColor, sizeof picture, &picture);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return SIZE{picture.bmWidth, picture.bmHeight};
}

// The rectangle a move to a screen of `newDpi` suggests for the frame.
RECT SuggestedFrame(HWND window, int oldDpi, int newDpi) {
  RECT frame;
  GetWindowRect(window, &frame);
  return RECT{frame.left, frame.top, frame.left + MulDiv(frame.right - frame.left, newDpi, oldDpi),
              frame.top + MulDiv(frame.bottom - frame.top, newDpi, oldDpi)};
}

void SendDpiChange(HWND window, int newDpi, RECT frame) {
  SendMessageA(window, kDpiChanged, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&frame));
}

// Another scale than the screen's, as a second screen would have: down
// from the largest, whose frames a larger scale would take past the screen.
int OtherDpi(int dpi) { return dpi >= 192 ? dpi - 48 : dpi + 48; }

class MainWindowAtScale : public ::testing::Test {
 protected:
  std::vector<Designed> CommandColumn() {
    return {
        {"bHide", form.bHide, 3, 4, 39, 20},
        {"bCaption", form.bCaption, 43, 4, 49, 20},
        {"bShow", form.bShow, 3, 24, 39, 20},
        {"bMinimize", form.bMinimize, 43, 24, 49, 20},
        {"bKill", form.bKill, 3, 64, 39, 20},
        {"bDestroy", form.bDestroy, 43, 64, 49, 20},
        {"bCron", form.bCron, 3, 105, 89, 20},
        {"bSleep", form.bSleep, 3, 126, 32, 24},
        {"rgInput", form.rgInput, 4, 151, 88, 33},
        {"rgPriority", form.rgPriority, -4, 183, 102, 47},
        {"Label2", form.Label2, 10, 230, 79, 15},
        {"Label1", form.Label1, 10, 246, 79, 15},
        {"bStart", form.bStart, 8, 286, 41, 22},
        {"bSingle", form.bSingle, 48, 286, 41, 43},
        {"cAutoUpdate", form.cAutoUpdate, 8, 330, 78, 17},
        {"bAbout", form.bAbout, 8, 350, 81, 18},
    };
  }
  void ExpectTextsWhole(int dpi) {
    ExpectWhole(form.Label1);
    ExpectWhole(form.Label2);
    HWND box = form.cAutoUpdate->Handle();
    const RECT place = PlaceInParent(box);
    EXPECT_LE(MarkWidth(box) + TextWidth(box, form.cAutoUpdate->Caption()), place.right - place.left);
    ExpectRadioItemsWhole(form.rgInput, dpi);
    ExpectRadioItemsWhole(form.rgPriority, dpi);
  }

  const int dpi = ScreenDpi();
  TForm1 form{nullptr};
};

TEST_F(MainWindowAtScale, EveryControlIsTheDesignTimesTheScale) {
  EXPECT_EQ(form.Dpi(), dpi);
  // 585 x 401 outside, less the design's frame of 4 and caption of 19.
  ExpectClientAtScale(form, 577, 374, dpi);
  ExpectAtScale(CommandColumn(), dpi, 1);
  ExpectAtScale({{"Panel2", form.Panel2, 481, 0, 96, 374}}, dpi, 2);
  EXPECT_NEAR(PlaceInParent(form.ListView2->Handle()).bottom - PlaceInParent(form.ListView2->Handle()).top,
              AtDpi(129, dpi), 1);
  EXPECT_NEAR(PlaceInParent(form.Panel3->Handle()).bottom - PlaceInParent(form.Panel3->Handle()).top, AtDpi(22, dpi),
              1);
  EXPECT_NEAR(ListView_GetColumnWidth(form.ListView1->Handle(), 0), AtDpi(100, dpi), 1);
  EXPECT_NEAR(ListView_GetColumnWidth(form.ListView2->Handle(), 2), AtDpi(78, dpi), 1);
  ExpectFontAtScale(form.bHide->Handle(), 11, dpi);
  ExpectFontAtScale(form.Label2->Handle(), 12, dpi);
  ExpectFontAtScale(form.ListView1->Handle(), 11, dpi);
}

TEST_F(MainWindowAtScale, NoTextIsCutAndNoMarkOverlapsItsText) {
  ExpectTextsWhole(dpi);
  ExpectLabelsClear(CommandColumn(), dpi);
  form.Show();
  ExpectCaptionClearOfFrame(form.rgInput, dpi);
  ExpectCaptionClearOfFrame(form.rgPriority, dpi);
}

// The longest process name of the guide's picture, whole there at 96 DPI
// in the designed column, stays whole at the scale.
TEST_F(MainWindowAtScale, AProcessNameWholeAt96IsWholeAtTheScale) {
  EXPECT_TRUE(ShownWhole(form.ListView1->Handle(), "WINEDEVICE.EXE"));
  EXPECT_FALSE(ShownWhole(form.ListView1->Handle(), "WINEDEVICE.EXE.WINEDEVICE")) << "a cut text tells";
}

TEST_F(MainWindowAtScale, TheTrayIconIsTheSmallIconAtTheScale) {
  form.DoCreate();
  const SIZE size = IconSize(form.Tray->Icon()->Handle());
  EXPECT_EQ(size.cx, AtDpi(16, dpi));
  EXPECT_EQ(size.cy, AtDpi(16, dpi));
}

TEST_F(MainWindowAtScale, TheDividerDragsByTheDistanceTheMouseMoved) {
  form.DoCreate();
  form.ListView2->Add().SetCaption("MODULE.DLL");
  HWND divider = form.Panel3->Handle();
  const int before = PlaceInParent(form.ListView2->Handle()).bottom - PlaceInParent(form.ListView2->Handle()).top;
  const int press = AtDpi(5, dpi), up = AtDpi(40, dpi);
  SendMessageA(divider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, press));
  SendMessageA(divider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, static_cast<WORD>(static_cast<short>(press - up))));
  SendMessageA(divider, WM_LBUTTONUP, 0, MAKELPARAM(10, static_cast<WORD>(static_cast<short>(press - up))));
  const int after = PlaceInParent(form.ListView2->Handle()).bottom - PlaceInParent(form.ListView2->Handle()).top;
  EXPECT_NEAR(after - before, up, 2) << "the module list grows by what the divider went up";
}

TEST_F(MainWindowAtScale, ADpiChangeRescalesEveryControlAndKeepsTheListsAsTheyWere) {
  form.DoCreate();
  ASSERT_GT(form.ListView1->Count(), 2);
  form.ListView1ColumnClick(form.ListView1, form.ListView1->Column(1));  // sorted by process ID
  form.ListView1->Item(2).SetSelected(true);
  std::vector<std::string> order;
  for (int i = 0; i < form.ListView1->Count(); ++i) order.push_back(form.ListView1->Item(i).Caption());
  auto height = [](ui::Control* control) {
    const RECT place = PlaceInParent(control->Handle());
    return place.bottom - place.top;
  };
  const int moduleListHeight = height(form.ListView2);

  const int newDpi = OtherDpi(dpi);
  const RECT frame = SuggestedFrame(form.Handle(), dpi, newDpi);
  SendDpiChange(form.Handle(), newDpi, frame);

  EXPECT_EQ(form.Dpi(), newDpi);
  RECT now;
  GetWindowRect(form.Handle(), &now);
  EXPECT_TRUE(EqualRect(&now, &frame)) << "the suggested frame";
  ExpectAtScale(CommandColumn(), newDpi, 2);
  // The command column at the right of the client area the suggested frame
  // leaves, which under Wine keeps its frame's pixels and so grows more.
  RECT client;
  GetClientRect(form.Handle(), &client);
  const RECT column = PlaceInParent(form.Panel2->Handle());
  EXPECT_NEAR(column.right - column.left, AtDpi(96, newDpi), 2);
  EXPECT_EQ(column.right, client.right);
  EXPECT_EQ(column.bottom, client.bottom);
  ExpectFontAtScale(form.bHide->Handle(), 11, newDpi);
  ExpectFontAtScale(form.rgPriority->ItemHandle(0), 11, newDpi);
  ExpectFontAtScale(form.Label2->Handle(), 12, newDpi);
  ExpectFontAtScale(form.ListView1->Handle(), 11, newDpi);
  EXPECT_NEAR(ListView_GetColumnWidth(form.ListView1->Handle(), 0), AtDpi(100, newDpi), 2);
  EXPECT_NEAR(height(form.Panel3), AtDpi(22, newDpi), 2);
  // The divider where it was, at the new scale.
  EXPECT_NEAR(height(form.ListView2), MulDiv(moduleListHeight, newDpi, dpi), 2);
  ExpectTextsWhole(newDpi);
  ExpectLabelsClear(CommandColumn(), newDpi);
  // The sort and the selection as they were.
  std::vector<std::string> orderAfter;
  for (int i = 0; i < form.ListView1->Count(); ++i) orderAfter.push_back(form.ListView1->Item(i).Caption());
  EXPECT_EQ(orderAfter, order);
  EXPECT_TRUE(form.ListView1->Item(2).Selected());
}

class EditorAtScale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder = std::make_unique<TemporaryFolder>("vantor-dpi"); }
  static void TearDownTestSuite() { folder.reset(); }
  void SetUp() override {
    const std::string file = folder->Path() + "\\WATCH.sch";
    std::string schedule;
    for (int i = 0; i < 40; ++i) schedule += "KILL 1 2 3 4 5 A" + std::to_string(i) + ".EXE\r\n";
    FILE* out = fopen(file.c_str(), "wb");
    ASSERT_TRUE(out);
    fputs(schedule.c_str(), out);
    fclose(out);
    cron = std::make_unique<Cron>(nullptr, Win32CronPlatform(std::make_unique<FakeClock>()), file);
    dialog = std::make_unique<TCron>(&owner, *cron);
    dialog->Show();
  }
  void TearDown() override { dialog.reset(); }

  std::vector<Designed> Design() {
    TCron& form = *dialog;
    return {
        {"lCronLines", form.lCronLines, 6, 8, 417, 100}, {"Label1", form.Label1, 8, 134, 42, 13},
        {"eProgram", form.eProgram, 56, 132, 281, 21},   {"BitBtn4", form.BitBtn4, 345, 130, 80, 25},
        {"rType", form.rType, 6, 159, 57, 81},           {"rStart", form.rStart, 62, 159, 67, 81},
        {"Label2", form.Label2, 136, 172, 30, 13},       {"eDays", form.eDays, 184, 168, 121, 21},
        {"Label3", form.Label3, 136, 195, 34, 13},       {"eHours", form.eHours, 184, 192, 121, 21},
        {"Label4", form.Label4, 136, 220, 43, 13},       {"eMinutes", form.eMinutes, 184, 216, 121, 21},
        {"Label5", form.Label5, 312, 167, 41, 13},       {"lDays", form.lDays, 360, 168, 66, 97},
        {"BitBtn2", form.BitBtn2, 16, 248, 75, 25},      {"BitBtn3", form.BitBtn3, 224, 248, 75, 25},
        {"lNextDue", form.lNextDue, 8, 110, 415, 13},
    };
  }
  void ExpectTextsWhole(int dpi) {
    TCron& form = *dialog;
    for (ui::Label* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.lNextDue})
      ExpectWhole(label);
    ExpectRadioItemsWhole(form.rType, dpi);
    ExpectRadioItemsWhole(form.rStart, dpi);
    for (ui::ListBox* list : {form.lCronLines, form.lDays})
      EXPECT_GE(SendMessageA(list->Handle(), LB_GETITEMHEIGHT, 0, 0), AtDpi(13, dpi));
    // The buttons' pictures at the scale, as high as the text beside them.
    for (ui::BitBtn* button : {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4}) {
      BITMAP picture{};
      ASSERT_TRUE(GetObjectA(button->Glyph(), sizeof picture, &picture));
      EXPECT_EQ(picture.bmWidth, AtDpi(16, dpi)) << button->Caption();
      EXPECT_EQ(picture.bmHeight, AtDpi(16, dpi)) << button->Caption();
    }
  }

  const int dpi = ScreenDpi();
  ui::Form owner{nullptr};
  std::unique_ptr<Cron> cron;  // outlives the dialog
  std::unique_ptr<TCron> dialog;
  inline static std::unique_ptr<TemporaryFolder> folder;
};

TEST_F(EditorAtScale, EveryControlIsTheDesignTimesTheScaleAndNoTextIsCut) {
  EXPECT_EQ(dialog->Dpi(), dpi);
  // 437 x 305 outside, less the design's frame of 4 and caption of 19.
  ExpectClientAtScale(*dialog, 429, 278, dpi);
  ExpectAtScale(Design(), dpi, 1);
  ExpectFontAtScale(dialog->eProgram->Handle(), 11, dpi);
  ExpectFontAtScale(dialog->lMonths->Handle(), 13, dpi);
  ExpectTextsWhole(dpi);
  ExpectLabelsClear(Design(), dpi);
}

TEST_F(EditorAtScale, ADpiChangeRescalesItAndKeepsTheSelectionAndTheScrollPosition) {
  ui::ListBox* lines = dialog->lCronLines;
  ASSERT_GT(lines->Count(), 30);
  lines->SetItemIndex(25);
  SendMessageA(lines->Handle(), LB_SETTOPINDEX, 20, 0);
  const LRESULT top = SendMessageA(lines->Handle(), LB_GETTOPINDEX, 0, 0);
  ASSERT_GT(top, 0);

  const int newDpi = OtherDpi(dpi);
  const RECT frame = SuggestedFrame(dialog->Handle(), dpi, newDpi);
  SendDpiChange(dialog->Handle(), newDpi, frame);

  EXPECT_EQ(dialog->Dpi(), newDpi);
  ExpectAtScale(Design(), newDpi, 2);
  ExpectFontAtScale(dialog->eProgram->Handle(), 11, newDpi);
  ExpectFontAtScale(dialog->rType->ItemHandle(0), 11, newDpi);
  ExpectFontAtScale(dialog->lMonths->Handle(), 13, newDpi);
  EXPECT_NEAR(SendMessageA(lines->Handle(), LB_GETITEMHEIGHT, 0, 0), AtDpi(13, newDpi), 1);
  EXPECT_EQ(lines->ItemIndex(), 25);
  EXPECT_EQ(SendMessageA(lines->Handle(), LB_GETTOPINDEX, 0, 0), top);
  ExpectRadioItemsWhole(dialog->rType, newDpi);
  ExpectRadioItemsWhole(dialog->rStart, newDpi);
  ExpectLabelsClear(Design(), newDpi);
}

class NoLinks : public Shell {
 public:
  void Open(const ShellRequest&) override {}
};

class AboutAtScale : public ::testing::Test {
 protected:
  std::vector<Designed> Design() {
    return {
        {"Panel1", about.Panel1, 4, 4, 301, 181},  {"lVersion", about.lVersion, 133, 4, 135, 24},
        {"Label8", about.Label8, 76, 84, 160, 13}, {"Label6", about.Label6, 83, 100, 128, 13},
        {"Label3", about.Label3, 49, 26, 181, 56}, {"Label1", about.Label1, 45, 25, 181, 56},
    };
  }
  const int dpi = ScreenDpi();
  NoLinks shell;
  TAbout about{nullptr, shell};
};

TEST_F(AboutAtScale, EveryControlIsTheDesignTimesTheScaleAndNoTextIsCut) {
  EXPECT_EQ(about.Dpi(), dpi);
  ExpectClientAtScale(about, 309, 194, dpi);
  ExpectAtScale(Design(), dpi, 1);
  ExpectFontAtScale(about.Label1->Handle(), 48, dpi);
  ExpectFontAtScale(about.lVersion->Handle(), 19, dpi);
  for (ui::Label* label : {about.Label8, about.Label6, about.Label1}) ExpectWhole(label);
  ExpectLabelsClear(Design(), dpi);
  // The box's own picture, drawn at the scale.
  const SIZE icon = IconSize(reinterpret_cast<HICON>(SendMessageA(about.Handle(), WM_GETICON, ICON_BIG, 0)));
  EXPECT_EQ(icon.cx, AtDpi(32, dpi));
  EXPECT_EQ(icon.cy, AtDpi(32, dpi));
}

TEST_F(AboutAtScale, ADpiChangeRescalesIt) {
  const int newDpi = OtherDpi(dpi);
  SendDpiChange(about.Handle(), newDpi, SuggestedFrame(about.Handle(), dpi, newDpi));
  EXPECT_EQ(about.Dpi(), newDpi);
  ExpectAtScale(Design(), newDpi, 2);
  ExpectFontAtScale(about.Label1->Handle(), 48, newDpi);
  ExpectFontAtScale(about.Label8->Handle(), 11, newDpi);
}

}  // namespace
