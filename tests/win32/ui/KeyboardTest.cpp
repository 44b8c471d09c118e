// The keyboard in our forms as in a dialog of the platform: arrows inside a
// radio group, Tab through every group, accelerators of labels and groups,
// and spin edits that take only a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/UserInput.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace {

// Laid out as the main window's command column: buttons, two radio groups,
// a label with the accelerator of the spin edit after it, a button, and a
// second label with the same letter as the first.
class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() {
    form.SetBounds(0, 0, 300, 400);
    panel = new ui::Panel(&form, &form);
    panel->SetBounds(0, 0, 200, 360);
    first = Button("&Hide", 10);
    input = Group("Allow Inp&ut", {"Yes", "No"}, 40);
    priority = Group("P&riority", {"Real", "High", "Norm", "Idle"}, 90);
    label = new ui::Label(&form, panel);
    label->SetCaption("&Interval (sec.) :");
    label->SetBounds(4, 170, 100, 15);
    spin = new ui::SpinEdit(&form, panel);
    spin->SetBounds(4, 190, 60, 22);
    spin->SetLimits(-99999, 99999);
    single = Button("Sin&gle", 220);
    second = new ui::Label(&form, panel);
    second->SetCaption("&Idle after:");
    second->SetBounds(4, 250, 100, 15);
    edit = new ui::Edit(&form, panel);
    edit->SetBounds(4, 270, 60, 22);
    form.Show();
    SetForegroundWindow(form.Handle());
    Pump();
  }

  ui::Button* Button(const char* caption, int top) {
    auto* button = new ui::Button(&form, panel);
    button->SetCaption(caption);
    button->SetBounds(4, top, 80, 22);
    return button;
  }
  ui::RadioGroup* Group(const char* caption, const std::vector<std::string>& items, int top) {
    auto* group = new ui::RadioGroup(&form, panel);
    group->SetCaption(caption);
    group->SetItems(items);
    group->SetColumns(2);
    group->SetBounds(0, top, 100, 45);
    return group;
  }

  static void Pump() { PumpMessages(); }
  static void Type(HWND edit, const std::string& text) {
    for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
  }

  ui::Form form{nullptr};
  ui::Panel* panel;
  ui::Button* first;
  ui::RadioGroup* input;
  ui::RadioGroup* priority;
  ui::Label* label;
  ui::SpinEdit* spin;
  ui::Button* single;
  ui::Label* second;
  ui::Edit* edit;
};

TEST_F(KeyboardTest, ArrowsStayInsideTheirRadioGroup) {
  SetFocus(input->ItemHandle(0));
  const struct {
    WPARAM key;
    HWND expected;
  } steps[] = {
      {VK_DOWN, input->ItemHandle(1)},
      {VK_DOWN, input->ItemHandle(0)},
      {VK_UP, input->ItemHandle(1)},
      {VK_UP, input->ItemHandle(0)},
  };
  for (const auto& step : steps) {
    Key(step.key);
    EXPECT_EQ(GetFocus(), step.expected);
  }
  SetFocus(priority->ItemHandle(0));
  Key(VK_UP);
  EXPECT_EQ(GetFocus(), priority->ItemHandle(3)) << "Up from the first item goes round to the last";
  Key(VK_DOWN);
  EXPECT_EQ(GetFocus(), priority->ItemHandle(0)) << "and Down from the last back to the first, not out";
}

TEST_F(KeyboardTest, TabAndShiftTabVisitEveryGroup) {
  const std::vector<HWND> order = {first->Handle(), input->ItemHandle(0), priority->ItemHandle(0),
                                   spin->Handle(),  single->Handle(),     edit->Handle()};
  SetFocus(first->Handle());
  for (size_t i = 1; i <= order.size(); ++i) {
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i % order.size()]) << "Tab " << i;
  }
  for (size_t i = order.size(); i-- > 0;) {
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), order[i]) << "Shift+Tab to " << i;
  }
}

TEST_F(KeyboardTest, AcceleratorsOfLabelsAndGroupsMoveTheFocusToTheirControl) {
  SetFocus(first->Handle());
  Alt('u');
  EXPECT_EQ(GetFocus(), input->ItemHandle(0)) << "the group's caption leads into the group";
  Alt('r');
  EXPECT_EQ(GetFocus(), priority->ItemHandle(0));

  // Two labels share their letter: presses go round between their controls.
  Alt('i');
  EXPECT_EQ(GetFocus(), spin->Handle()) << "the label hands the focus to the control after it";
  Alt('i');
  EXPECT_EQ(GetFocus(), edit->Handle());
  Alt('i');
  EXPECT_EQ(GetFocus(), spin->Handle());

  int clicks = 0;
  single->OnClick = [&](ui::Object*) { ++clicks; };
  Alt('g');
  EXPECT_EQ(clicks, 1) << "a button's accelerator presses it";
}

TEST_F(KeyboardTest, SpinEditTakesOnlyDigitsAndALeadingSign) {
  HWND edit = spin->Handle();
  const struct {
    const char* typed;
    const char* text;
  } cases[] = {
      {"12", "12"}, {"abc", ""}, {"1a2", "12"}, {"-5", "-5"}, {"5-", "5"}, {"+7", "+7"}, {"--3", "-3"}, {" 4", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetWindowTextA(edit, "");
    Type(edit, c.typed);
    EXPECT_EQ(spin->Text(), c.text);
  }
  // A sign is taken only in front of the number.
  SetWindowTextA(edit, "12");
  SendMessageA(edit, EM_SETSEL, 2, 2);
  Type(edit, "-");
  EXPECT_EQ(spin->Text(), "12");
  SendMessageA(edit, EM_SETSEL, 0, 0);
  Type(edit, "-");
  EXPECT_EQ(spin->Text(), "-12");
  // Backspace still edits.
  SendMessageA(edit, EM_SETSEL, 3, 3);
  Type(edit, "\b");
  EXPECT_EQ(spin->Text(), "-1");

  // Pasted text follows the same rule.
  for (const char* pasted : {"3a", "45"}) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 3);
    lstrcpyA(static_cast<char*>(GlobalLock(memory)), pasted);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    SetWindowTextA(edit, "");
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(spin->Text(), std::string(pasted) == "45" ? "45" : "") << pasted;
  }
}

}  // namespace
