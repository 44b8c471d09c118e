// The main window as built from its layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/Foreground.h"
#include "common/GroupCaption.h"
#include "common/TargetProcess.h"
#include "common/TextWidth.h"
#include "common/UserInput.h"
#include "common/WindowPlace.h"
#include "monitor/ProcessRowText.h"

#include <commctrl.h>

namespace {

// The arrows beside an edit: the up-down control whose buddy it is.
HWND ArrowsOf(HWND edit) {
  for (HWND sibling = GetWindow(GetParent(edit), GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(sibling, name, sizeof name);
    if (lstrcmpiA(name, UPDOWN_CLASSA) == 0 &&
        reinterpret_cast<HWND>(SendMessageA(sibling, UDM_GETBUDDY, 0, 0)) == edit)
      return sibling;
  }
  return nullptr;
}

class LayoutTest : public ::testing::Test {
 protected:
  TForm1 form{nullptr};
};

TEST_F(LayoutTest, CommandControlsStandAtTheirPlaces) {
  struct Row {
    const char* name;
    ui::Control* control;
    int left, top, width, height;
    const char* caption;
    int tag;
  };
  const Row rows[] = {
      {"bHide", form.bHide, 3, 4, 39, 20, "&Hide", 1},
      {"bCaption", form.bCaption, 43, 4, 49, 20, "&Caption", 5},
      {"bShow", form.bShow, 3, 24, 39, 20, "Sho&w", 2},
      {"bMinimize", form.bMinimize, 43, 24, 49, 20, "&Minimize", 6},
      {"bTop", form.bTop, 3, 44, 39, 20, "&Top", 3},
      {"bBottom", form.bBottom, 43, 44, 49, 20, "Bottom", 7},
      {"bKill", form.bKill, 3, 64, 39, 20, "&Kill", 4},
      {"bDestroy", form.bDestroy, 43, 64, 49, 20, "&Destroy", 8},
      {"bPad", form.bPad, 3, 84, 39, 20, "Pad", 10},
      {"Button2", form.Button2, 43, 84, 49, 20, "Init", 9},
      {"bCron", form.bCron, 3, 105, 89, 20, "C &r o n", 0},
      {"bSleep", form.bSleep, 3, 126, 32, 24, "Sl&eep", 0},
      {"rgInput", form.rgInput, 4, 151, 88, 33, "Allow Inp&ut", 1},
      {"rgPriority", form.rgPriority, -4, 183, 102, 47, "P&riority", 2},
      {"Label2", form.Label2, 10, 230, 79, 15, "   U p d a t e :   ", 0},
      {"Label1", form.Label1, 10, 246, 79, 15, "&Interval (sec.) :", 0},
      {"bStart", form.bStart, 8, 286, 41, 22, "&Start", 0},
      {"bStop", form.bStop, 8, 307, 41, 22, "Sto&p", 0},
      {"bSingle", form.bSingle, 48, 286, 41, 43, "S&ingle", 0},
      {"cAutoUpdate", form.cAutoUpdate, 8, 330, 78, 17, "&AutoUpdate", 0},
      {"bAbout", form.bAbout, 8, 350, 81, 18, "A&bout", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.control->Parent(), form.Panel2);
    EXPECT_EQ(row.control->Left(), row.left);
    EXPECT_EQ(row.control->Top(), row.top);
    // Labels and check boxes grow to their text where the font is wider than the designer's.
    if (dynamic_cast<ui::Label*>(row.control) || dynamic_cast<ui::CheckBox*>(row.control))
      EXPECT_GE(row.control->Width(), row.width);
    else
      EXPECT_EQ(row.control->Width(), row.width);
    EXPECT_EQ(row.control->Height(), row.height);
    EXPECT_EQ(row.control->Caption(), row.caption);
    EXPECT_EQ(row.control->Tag(), row.tag);
  }
  // The spin edits: the edit and its arrows together fill the box.
  const struct {
    const char* name;
    ui::SpinEdit* spin;
    int left, top, width, height;
  } spins[] = {{"sSleep", form.sSleep, 35, 126, 58, 24}, {"SpinEdit1", form.SpinEdit1, 22, 262, 57, 23}};
  for (const auto& s : spins) {
    SCOPED_TRACE(s.name);
    const RECT edit = PlaceInParent(s.spin->Handle());
    HWND arrows = ArrowsOf(s.spin->Handle());
    ASSERT_TRUE(arrows);
    const RECT beside = PlaceInParent(arrows);
    EXPECT_EQ(edit.left, s.left);
    EXPECT_EQ(edit.top, s.top);
    EXPECT_EQ(edit.bottom - edit.top, s.height);
    EXPECT_GT(edit.right - edit.left, 0);
    EXPECT_EQ(beside.left, edit.right) << "the arrows follow the edit";
    EXPECT_EQ(beside.right, s.left + s.width);
    EXPECT_EQ(beside.top, s.top);
    EXPECT_EQ(beside.bottom - beside.top, s.height);
    EXPECT_EQ(s.spin->Text(), "0");
  }
  EXPECT_EQ(form.sSleep->Hint(), "Minutes to live");
  EXPECT_EQ(form.bTop->Hint(), "Bring to front");
  EXPECT_EQ(form.bBottom->Hint(), "Send to back");
  EXPECT_TRUE(form.cAutoUpdate->Checked());
  EXPECT_EQ(form.rgInput->ItemIndex(), -1);
  EXPECT_EQ(form.rgPriority->ItemIndex(), -1);
  EXPECT_EQ(form.rgPriority->Count(), 4);
}

TEST_F(LayoutTest, NoTextIsCut) {
  RECT panel;
  GetClientRect(form.Panel2->Handle(), &panel);
  const int inner = panel.right - 2;  // inside the panel's bevels
  for (ui::Control* label : {static_cast<ui::Control*>(form.Label2), static_cast<ui::Control*>(form.Label1)}) {
    SCOPED_TRACE(label->Caption());
    EXPECT_LE(TextWidth(label->Handle(), label->Caption()), label->Width());
    EXPECT_LE(label->Left() + label->Width(), inner) << "the panel would cut it";
  }
  HWND box = form.cAutoUpdate->Handle();
  EXPECT_LE(MarkWidth(box) + TextWidth(box, form.cAutoUpdate->Caption()), form.cAutoUpdate->Width());
  EXPECT_LE(form.cAutoUpdate->Left() + form.cAutoUpdate->Width(), inner);
  // Each radio item holds its mark and its text, also where the DPI makes the mark larger.
  for (ui::RadioGroup* group : {form.rgInput, form.rgPriority}) {
    for (int i = 0; i < group->Count(); ++i) {
      HWND item = group->ItemHandle(i);
      char text[16] = {};
      GetWindowTextA(item, text, sizeof(text));
      RECT client;
      GetClientRect(item, &client);
      EXPECT_LE(MarkWidth(item) + TextWidth(item, text), client.right) << text;
    }
  }
}

// The system draws the caption buttons with the Marlett font; in its place
// a text font shows them as "0 1 r".
TEST_F(LayoutTest, CaptionButtonsHaveTheirFont) {
  HFONT marlett = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett");
  HDC dc = GetWindowDC(form.Handle());
  HGDIOBJ old = SelectObject(dc, marlett);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof(face), face);
  SelectObject(dc, old);
  ReleaseDC(form.Handle(), dc);
  DeleteObject(marlett);
  EXPECT_STREQ(face, "Marlett");
}

// A group's caption stands in a gap of its frame's top edge, with a few
// pixels clear on either side; the system's own group box keeps one.
TEST_F(LayoutTest, GroupCaptionsKeepClearOfTheirFrames) {
  form.Show();
  for (ui::RadioGroup* group : {form.rgInput, form.rgPriority}) ExpectCaptionClearOfFrame(group, 96);
}

TEST_F(LayoutTest, TabOrderFollowsTheCommandColumn) {
  const std::vector<HWND> expected = {form.bHide->Handle(),      form.bCaption->Handle(),  form.bShow->Handle(),
                                      form.bMinimize->Handle(),  form.bTop->Handle(),      form.bBottom->Handle(),
                                      form.bKill->Handle(),      form.bDestroy->Handle(),  form.bCron->Handle(),
                                      form.bSleep->Handle(),     form.sSleep->Handle(),    form.rgInput->Handle(),
                                      form.rgPriority->Handle(), form.SpinEdit1->Handle(), form.bStart->Handle(),
                                      form.bStop->Handle(),      form.bSingle->Handle(),   form.cAutoUpdate->Handle(),
                                      form.bAbout->Handle(),     form.bPad->Handle(),      form.Button2->Handle()};
  std::vector<HWND> order;
  for (HWND child = GetWindow(form.Panel2->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (std::find(expected.begin(), expected.end(), child) != expected.end()) order.push_back(child);
  EXPECT_EQ(order, expected);
  // The command panel comes before the lists.
  EXPECT_EQ(GetWindow(form.Handle(), GW_CHILD), form.Panel2->Handle());
}

LOGFONTA FontOf(ui::Control* control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control->Handle(), WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

TEST_F(LayoutTest, FontsHintsAndAccelerators) {
  const struct {
    const char* name;
    ui::Control* control;
    const char* face;
    int height;
    bool bold;
  } fonts[] = {
      {"ListView1", form.ListView1, "Times New Roman", 11, false},
      {"ListView2", form.ListView2, "Times New Roman", 11, false},
      {"bHide", form.bHide, "Arial", 11, false},
      {"rgPriority", form.rgPriority, "Arial", 11, false},
      {"Label1", form.Label1, "Arial", 12, false},
      {"SpinEdit1", form.SpinEdit1, "Arial", 12, false},
      {"Label2", form.Label2, "Arial", 12, true},
  };
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.name);
    LOGFONTA font = FontOf(f.control);
    EXPECT_STREQ(font.lfFaceName, f.face);
    EXPECT_EQ(font.lfHeight, -f.height);
    EXPECT_EQ(font.lfWeight >= FW_BOLD, f.bold);
  }
  EXPECT_TRUE(FontOf(form.Label2).lfUnderline);

  // Tool tips only where the hint is shown: bTop, bCron and sSleep, not bBottom.
  HWND tips = nullptr;
  for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    if (GetWindow(window, GW_OWNER) == form.Handle() && lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) tips = window;
  }
  ASSERT_TRUE(tips);
  std::vector<HWND> tools;
  const int count = static_cast<int>(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    SendMessageA(tips, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool));
    tools.push_back(reinterpret_cast<HWND>(tool.uId));
  }
  EXPECT_EQ(tools, (std::vector<HWND>{form.bTop->Handle(), form.bCron->Handle(), form.sSleep->Handle()}));

  // "&Interval" moves the focus to the control right after the label.
  EXPECT_EQ(GetWindow(form.Label1->Handle(), GW_HWNDNEXT), form.SpinEdit1->Handle());
}

TEST_F(LayoutTest, ListsShareTheListPanel) {
  EXPECT_EQ(form.Caption(), "Vantor");
  // The client area of the design, 585 x 401 less a frame of 4 pixels on
  // each side and a caption of 19, whatever frame the system draws now:
  // Panel1's 481 x 374 and Panel2's 96 beside it.
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 577);
  EXPECT_EQ(client.bottom, 374);
  EXPECT_EQ(form.Panel2->Width(), 96);
  EXPECT_EQ(form.Panel1->Width(), 481);
  EXPECT_EQ(form.Panel2->Left(), client.right - 96);
  EXPECT_EQ(form.Panel1->Width(), client.right - 96);
  EXPECT_EQ(form.Panel1->Height(), client.bottom);

  // Module list at the bottom, divider right above it, process list above that.
  auto expectListsStacked = [this] {
    const int inner = form.Panel1->Height() - 1;  // inside the panel's bevel
    EXPECT_EQ(form.ListView2->Height(), 129);
    EXPECT_EQ(form.ListView2->Top() + form.ListView2->Height(), inner);
    EXPECT_EQ(form.Panel3->Height(), 22);
    EXPECT_EQ(form.Panel3->Top() + form.Panel3->Height(), form.ListView2->Top());
    EXPECT_EQ(form.ListView1->Top(), 1);
    EXPECT_EQ(form.ListView1->Top() + form.ListView1->Height(), form.Panel3->Top());
    EXPECT_EQ(form.ListView1->Width(), form.Panel1->Width() - 2);
  };
  expectListsStacked();
  // A larger window: the command column keeps its width, the process list takes the rest.
  form.SetBounds(0, 0, 900, 600);
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(form.Panel2->Left(), client.right - 96);
  EXPECT_EQ(form.Panel1->Height(), client.bottom);
  expectListsStacked();
  EXPECT_EQ(form.Panel3->Caption(), "");
  EXPECT_FALSE(form.pDragger->Visible());
  EXPECT_EQ(form.pDragger->Caption(), "pDragger");

  const char* processHeadings[] = {"Process Name", "Process ID", "Module ID", "Priority", "Full Name"};
  const char* moduleHeadings[] = {"Module Name", "Global Count", "Process Count", "Size", "Path"};
  const ui::ColumnAlign moduleAlign[] = {ui::ColumnAlign::Left, ui::ColumnAlign::Right, ui::ColumnAlign::Right,
                                         ui::ColumnAlign::Right, ui::ColumnAlign::Left};
  for (int i = 0; i < 5; ++i) {
    char text[64] = {};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof(text);
    SendMessageA(form.ListView1->Handle(), LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    EXPECT_STREQ(text, processHeadings[i]);
    EXPECT_EQ(form.ListView1->Column(i).alignment, ui::ColumnAlign::Left);
    SendMessageA(form.ListView2->Handle(), LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    EXPECT_STREQ(text, moduleHeadings[i]);
    EXPECT_EQ(form.ListView2->Column(i).alignment, moduleAlign[i]);
  }
}

TEST_F(LayoutTest, FormCreatePreparesTheDividerAndFillsTheList) {
  form.DoCreate();
  EXPECT_FALSE(form.Monitor().splitter.Dragging());
  EXPECT_EQ(form.pDragger->Height(), form.Panel3->Height());
  EXPECT_EQ(form.Panel3->Tag(), form.Height() - form.ListView2->Top() - form.ListView2->Height());
  EXPECT_GT(form.ListView1->Count(), 0);
  EXPECT_FALSE(form.timerUpdate->Enabled());
  EXPECT_EQ(form.timerUpdate->Interval(), 10u);
}

// The sum of a list's column widths, against the width inside its frame and scroll bar.
int ColumnsWidth(ui::ListView* list) {
  int total = 0;
  const int columns = Header_GetItemCount(ListView_GetHeader(list->Handle()));
  for (int i = 0; i < columns; ++i) total += ListView_GetColumnWidth(list->Handle(), i);
  return total;
}
int InnerWidth(ui::ListView* list) {
  RECT client;
  GetClientRect(list->Handle(), &client);
  return client.right;
}

TEST_F(LayoutTest, AtItsSmallestEveryControlKeepsAPlaceAndASize) {
  form.SetBounds(0, 0, 200, 80);
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_GE(client.bottom, 368) << "the command column is cut";
  EXPECT_GT(form.Width(), 200);
  for (ui::Control* control : {static_cast<ui::Control*>(form.ListView1), static_cast<ui::Control*>(form.ListView2),
                               static_cast<ui::Control*>(form.Panel3), static_cast<ui::Control*>(form.Panel1)}) {
    EXPECT_GE(control->Top(), 0);
    EXPECT_GE(control->Left(), 0);
    EXPECT_GT(control->Width(), 0);
    EXPECT_GT(control->Height(), 0);
  }
  // A module list dragged taller than the window then has leaves the others in place.
  const int width = form.Width(), height = form.Height();
  form.SetBounds(0, 0, 900, 900);
  form.ListView2->SetHeight(800);
  form.SetBounds(0, 0, width, height);
  for (ui::Control* control : {static_cast<ui::Control*>(form.ListView1), static_cast<ui::Control*>(form.ListView2),
                               static_cast<ui::Control*>(form.Panel3)}) {
    EXPECT_GE(control->Top(), 0);
    EXPECT_GE(control->Height(), 0);
    EXPECT_LE(control->Top() + control->Height(), form.Panel1->Height());
  }
}

TEST_F(LayoutTest, LastColumnsFillTheListAlsoWhenTheScrollBarComesAndGoes) {
  for (ui::ListView* list : {form.ListView1, form.ListView2}) {
    SCOPED_TRACE(list == form.ListView1 ? "ListView1" : "ListView2");
    EXPECT_EQ(ColumnsWidth(list), InnerWidth(list));
    for (int i = 0; i < 100; ++i) list->Add().SetCaption("row");
    EXPECT_TRUE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(ColumnsWidth(list), InnerWidth(list));
    EXPECT_FALSE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_HSCROLL);
    list->Clear();
    EXPECT_EQ(ColumnsWidth(list), InnerWidth(list));
  }
  // Through a refresh, which suspends drawing while it rebuilds: the scroll
  // bar leaves as many processes end, and Full Name fills the room again.
  auto refreshWith = [this](int processes) {
    form.Monitor().processes.Fill([processes](const std::function<void(const ProcessRowTexts&)>& add) {
      for (int i = 0; i < processes; ++i)
        add(ProcessRowTexts{
            "P" + std::to_string(i) + ".EXE", {HexText(i), "00000000", "Norm", "C:\\P.EXE"}, static_cast<uint32_t>(i)});
    });
  };
  for (int processes : {3, 100, 3}) {
    SCOPED_TRACE(processes);
    refreshWith(processes);
    EXPECT_EQ((GetWindowLongA(form.ListView1->Handle(), GWL_STYLE) & WS_VSCROLL) != 0, processes == 100);
    EXPECT_EQ(ColumnsWidth(form.ListView1), InnerWidth(form.ListView1));
  }
}

// In a narrow window the columns pass the list's width: the last keeps its
// heading in sight, and a horizontal scroll bar reaches the others. (The
// emulator's own filling of a last column lets the columns pass the width
// as well; not every system's does.)
TEST_F(LayoutTest, ANarrowWindowScrollsItsListsSideways) {
  form.SetBounds(0, 0, 100, form.Height());
  for (ui::ListView* list : {form.ListView1, form.ListView2}) {
    SCOPED_TRACE(list == form.ListView1 ? "ListView1" : "ListView2");
    EXPECT_TRUE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_HSCROLL);
    EXPECT_GT(ColumnsWidth(list), InnerWidth(list));
    char heading[64] = {};
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    SendMessageA(list->Handle(), LVM_GETCOLUMNA, 4, reinterpret_cast<LPARAM>(&column));
    EXPECT_GE(ListView_GetColumnWidth(list->Handle(), 4), TextWidth(list->Handle(), heading)) << heading;
  }
  // Wide again: the columns fill the list, with nothing to scroll.
  form.SetBounds(0, 0, 900, form.Height());
  for (ui::ListView* list : {form.ListView1, form.ListView2}) {
    EXPECT_FALSE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(ColumnsWidth(list), InnerWidth(list));
  }
}

TEST_F(LayoutTest, TheProcessListHasTheFocusAtStart) {
  form.DoCreate();
  form.Show();
  EXPECT_EQ(FocusWhileInFront(form.Handle()), form.ListView1->Handle());
}

// Where the focus is after `keys`, pressed with the focus on `from`, read
// while the form holds the front: test programs beside this one take the
// front at will, and the keys are pressed again when one did.
HWND FocusAfter(HWND form, HWND from, const std::function<void()>& keys) {
  const DWORD start = GetTickCount();
  HWND focus = nullptr;
  do {
    SetForegroundWindow(form);
    PumpMessages();
    if (GetForegroundWindow() == form) {
      SetFocus(from);
      keys();
      focus = GetFocus();
      if (focus && GetForegroundWindow() == form) return focus;
    }
    Sleep(20);
  } while (GetTickCount() - start < 5000);
  return focus;
}

// The command groups fall back to no chosen item after each use; Tab and
// their captions' accelerators must still lead into them, on the first item.
TEST_F(LayoutTest, RadioGroupsStayReachableByTheKeyboardAfterUse) {
  TargetProcess target("radio target");
  form.DoCreate();
  form.Show();
  form.RefreshProcessList();
  for (int i = 0; i < form.ListView1->Count(); ++i) {
    if (form.ListView1->Item(i).Data() == target.Pid()) form.ListView1->Item(i).SetSelected(true);
  }
  ASSERT_EQ(form.ListView1->Selected().Data(), target.Pid());
  form.cAutoUpdate->SetChecked(false);

  struct Group {
    const char* name;
    ui::RadioGroup* group;
    HWND before;       // the control Tab leaves for the group
    char accelerator;  // 0: the letter is also a button's, which Wine presses
    int keyboardItem, mouseItem;
  };
  const Group groups[] = {{"rgInput", form.rgInput, form.sSleep->Handle(), 'u', 1, 0},
                          {"rgPriority", form.rgPriority, form.rgInput->ItemHandle(0), 0, 3, 2}};
  for (const Group& g : groups) {
    SCOPED_TRACE(g.name);
    for (bool byMouse : {false, true}) {
      SCOPED_TRACE(byMouse ? "after a click" : "after Space");
      HWND item = g.group->ItemHandle(byMouse ? g.mouseItem : g.keyboardItem);
      if (byMouse)
        MouseClick(item);
      else
        EXPECT_EQ(FocusAfter(form.Handle(), item, [] { Key(VK_SPACE); }), item);
      ASSERT_EQ(g.group->ItemIndex(), -1) << "the group is back to no chosen item";
      if (g.group == form.rgInput) {
        EXPECT_EQ(IsWindowEnabled(target.Window()) != FALSE, byMouse) << "Yes or No reached the target";
      }
      EXPECT_EQ(FocusAfter(form.Handle(), g.before, [] { Key(VK_TAB); }), g.group->ItemHandle(0))
          << "Tab from the control before";
      if (g.accelerator) {
        const char letter = g.accelerator;
        EXPECT_EQ(FocusAfter(form.Handle(), form.bHide->Handle(), [letter] { Alt(letter); }), g.group->ItemHandle(0))
            << "Alt+" << letter;
      }
    }
  }
  // Both uses reached the target: the keyboard's "No", then the mouse's "Yes"
  // and "Norm".
  EXPECT_TRUE(IsWindowEnabled(target.Window()));
  EXPECT_EQ(GetPriorityClass(target.Handle()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

}  // namespace
