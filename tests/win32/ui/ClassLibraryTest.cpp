// The class library's promises that the program relies on.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/Dialogs.h"
#include "common/WindowPlace.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Timer.h"

namespace {

// Handles messages for the whole of the given time, whatever arrives meanwhile. The timer tests
// use it to act at a known moment, or to show that no tick comes in a stretch of time; a bare
// Sleep would not do, since ticks are delivered while messages are handled.
void PumpFor(DWORD milliseconds) {
  DWORD until = GetTickCount() + milliseconds;
  // The difference is taken unsigned and then read as signed, so the loop survives the tick count
  // wrapping to zero. With until at 0x10 and the clock still at 0xFFFFFFF0 the difference is 0x20,
  // 32 ms to go; at 0x15 it is -5 and the loop ends. A plain comparison of the two would stop at
  // once in the first case.
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    ui::Application::Instance().ProcessMessages();
    Sleep(5);
  }
}

// Pumps until `done` or the time is up; late ticks on a busy machine only make it wait longer.
template <class Done>
void PumpUntil(Done&& done, DWORD milliseconds) {
  DWORD until = GetTickCount() + milliseconds;
  // The condition is tested before the clock and before any message is handled, so one that
  // already holds returns at once. Running out of time is not reported: each caller checks
  // afterwards what it waited for.
  while (!done() && static_cast<LONG>(until - GetTickCount()) > 0) {
    ui::Application::Instance().ProcessMessages();
    Sleep(5);
  }
}

TEST(TimerTest, TimersTickEachForItself) {
  ui::Timer first(nullptr), second(nullptr);
  int firstTicks = 0, secondTicks = 0;
  first.OnTimer = [&](ui::Object*) { ++firstTicks; };
  second.OnTimer = [&](ui::Object*) { ++secondTicks; };
  for (ui::Timer* timer : {&first, &second}) {
    timer->SetInterval(20);
    timer->SetEnabled(true);
  }
  PumpUntil([&] { return firstTicks > 0 && secondTicks > 0; }, 3000);
  EXPECT_GT(firstTicks, 0);
  EXPECT_GT(secondTicks, 0);
  // Stopped first, then the counts are cleared. No message is handled between the two, so a tick
  // of the first timer counted after this can only come from a timer that should be still.
  first.SetEnabled(false);
  firstTicks = secondTicks = 0;
  // Both intervals are 20 ms, so three ticks of the second timer leave the first about 60 ms in
  // which it would have shown itself.
  PumpUntil([&] { return secondTicks >= 3; }, 3000);
  EXPECT_EQ(firstTicks, 0) << "a stopped timer stays still while another ticks";
  EXPECT_GE(secondTicks, 3);
}

TEST(TimerTest, ChangingTheIntervalRestartsIt) {
  ui::Timer timer(nullptr);
  EXPECT_FALSE(timer.Enabled());
  std::vector<DWORD> ticks;
  timer.OnTimer = [&](ui::Object*) { ticks.push_back(GetTickCount()); };
  const DWORD start = GetTickCount();
  timer.SetInterval(300);
  timer.SetEnabled(true);
  // Stops short of the first tick, due at 300 ms, so that the two calls below fall in the middle
  // of a running interval.
  PumpFor(200);
  timer.SetInterval(300);  // the same value: no restart
  timer.SetEnabled(true);  // already running: no restart
  PumpUntil([&] { return !ticks.empty(); }, 3000);
  ASSERT_EQ(ticks.size(), 1u);
  // The bounds tell the two outcomes apart: about 300 ms when the interval ran on, about 500 when
  // it was restarted at 200. The 10 ms below 300 allow for the coarse steps of GetTickCount.
  EXPECT_GE(ticks[0] - start, 290u);
  EXPECT_LT(ticks[0] - start, 480u) << "restarted at 200 ms, it would tick at 500";
  const DWORD restarted = GetTickCount();
  // The first tick has just been seen, so on the old interval the next would come about 300 ms
  // after it. None may come during the 300 ms pumped here, and the second must be at least 390 ms
  // after the change.
  timer.SetInterval(400);
  PumpFor(300);
  EXPECT_EQ(ticks.size(), 1u) << "a new interval counts from the change";
  PumpUntil([&] { return ticks.size() == 2; }, 3000);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_GE(ticks[1] - restarted, 390u);
  timer.SetEnabled(false);
  // Longer than the 400 ms interval, so a timer still running would add a third tick.
  PumpFor(500);
  EXPECT_EQ(ticks.size(), 2u);
}

class ControlsTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so every test starts with an empty
  // form. The controls are created with new and given this form, and the tests never delete them
  // themselves.
  ui::Form form{nullptr};
};

TEST_F(ControlsTest, SpinEditValueIsItsTextAsANumber) {
  auto* spin = new ui::SpinEdit(&form, &form);
  spin->SetLimits(0, 99999);
  spin->SetMaxLength(5);
  const struct {
    const char* text;
    // Text that is not a number as a whole reads as 0, with no partial reading: "12a" gives 0, not
    // 12. "-7" reads as -7 although the limits are 0 to 99999, because reading the value does not
    // apply them.
    int value;
  } cases[] = {{"0", 0}, {"42", 42}, {"-7", -7}, {"12a", 0}, {"", 0}, {"abc", 0}};
  for (const auto& c : cases) {
    spin->SetText(c.text);
    EXPECT_EQ(spin->Value(), c.value) << c.text;
  }
  int changes = 0;
  // Attached only after the loop above, so the count covers the single SetText that follows.
  spin->OnChange = [&](ui::Object*) { ++changes; };
  spin->SetText("-7");
  EXPECT_EQ(changes, 1);
  // Leaving the box brings the value within the limits.
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(0, EN_KILLFOCUS), reinterpret_cast<LPARAM>(spin->Handle()));
  // An edit control reports the loss of focus to its parent, which is why the message above goes
  // to the form with the box's handle in it. The -7 left in the box is raised to the lower limit.
  EXPECT_EQ(spin->Text(), "0");
  // At most five characters can be typed.
  SendMessageA(spin->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  // WM_CHAR takes the path of real typing, where the length limit applies; the 6 and the 7 are
  // refused.
  for (char digit : std::string("1234567")) SendMessageA(spin->Handle(), WM_CHAR, digit, 0);
  EXPECT_EQ(spin->Text(), "12345");
}

TEST_F(ControlsTest, RadioGroupRaisesClickOnlyForANewItem) {
  auto* group = new ui::RadioGroup(&form, &form);
  group->SetItems({"Yes", "No"});
  group->SetColumns(2);
  group->SetBounds(0, 0, 88, 33);
  std::vector<int> clicked;
  // Stores the index as it stands when the event is raised, so the test also shows that the group
  // has its new choice before the handler runs.
  group->OnClick = [&](ui::Object*) { clicked.push_back(group->ItemIndex()); };
  group->ClickItem(1);
  group->ClickItem(1);
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_EQ(SendMessageA(group->ItemHandle(1), BM_GETCHECK, 0, 0), BST_CHECKED);
  group->SetItemIndex(-1);  // no event
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_EQ(SendMessageA(group->ItemHandle(1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // A click of the item's own button goes the same way.
  SendMessageA(group->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(group->ItemHandle(0)));
  // The button reports to the group's window, and the handle sent along tells which item was
  // clicked.
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

// Made whole, a group is what one given its items and bounds afterwards is.
TEST_F(ControlsTest, RadioGroupMadeWholeIsLaidOutAsOnePlacedLater) {
  const std::vector<std::string> items = {"Real", "High", "Norm", "Idle"};
  auto* later = new ui::RadioGroup(&form, &form);
  later->SetCaption("P&riority");
  later->SetItems(items);
  later->SetColumns(2);
  later->SetBounds(10, 20, 102, 47);
  auto* whole = new ui::RadioGroup(&form, &form, ui::Initial{"P&riority", 10, 90, 102, 47}, items, 2);
  // Places are taken relative to the parent window. The two groups stand at different heights on
  // the form, 20 and 90, yet their frames and buttons can be compared directly because each is
  // measured inside its own group.
  auto place = PlaceInParent;
  const RECT laterBounds = place(later->Handle()), wholeBounds = place(whole->Handle());
  EXPECT_EQ(wholeBounds.left, 10);
  EXPECT_EQ(wholeBounds.top, 90);
  EXPECT_EQ(wholeBounds.right - wholeBounds.left, laterBounds.right - laterBounds.left);
  EXPECT_EQ(wholeBounds.bottom - wholeBounds.top, laterBounds.bottom - laterBounds.top);
  EXPECT_EQ(whole->Caption(), "P&riority");
  const RECT laterFrame = place(later->CaptionWindow()), wholeFrame = place(whole->CaptionWindow());
  EXPECT_TRUE(EqualRect(&wholeFrame, &laterFrame)) << "the frame";
  EXPECT_GT(wholeFrame.right, 0);
  ASSERT_EQ(whole->Count(), 4);
  for (int i = 0; i < whole->Count(); ++i) {
    SCOPED_TRACE(items[i]);
    const RECT a = place(later->ItemHandle(i)), b = place(whole->ItemHandle(i));
    EXPECT_TRUE(EqualRect(&a, &b));
    EXPECT_GT(b.right - b.left, 0);
    char text[16] = {};
    GetWindowTextA(whole->ItemHandle(i), text, sizeof text);
    EXPECT_EQ(text, items[i]);
    EXPECT_EQ(GetWindowLongA(whole->ItemHandle(i), GWL_STYLE), GetWindowLongA(later->ItemHandle(i), GWL_STYLE));
  }
  // Two columns, top to bottom: Norm stands right of Real, High below it.
  EXPECT_GT(place(whole->ItemHandle(2)).left, place(whole->ItemHandle(0)).left);
  EXPECT_GT(place(whole->ItemHandle(1)).top, place(whole->ItemHandle(0)).top);
}

TEST_F(ControlsTest, ListViewRowsKeepTheirDataThroughASort) {
  auto* list = new ui::ListView(&form, &form);
  list->SetBounds(0, 0, 300, 200);
  list->AddColumn("Name", 100, ui::ColumnAlign::Left);
  list->AddColumn("Size", 60, ui::ColumnAlign::Right);
  std::vector<std::pair<int, ui::ItemChange>> changes;
  list->OnChange = [&](ui::Object*, ui::ListItem item, ui::ItemChange change) {
    changes.emplace_back(item.Index(), change);
  };
  const char* names[] = {"beta", "Alpha", "gamma"};
  for (uint32_t i = 0; i < 3; ++i) {
    ui::ListItem row = list->Add();
    // The data records the order of adding: beta 100, Alpha 101, gamma 102. After the sort it
    // shows which row went where, independently of the caption.
    row.SetData(100 + i);
    row.SetCaption(names[i]);
    row.AddSubItem(std::to_string(i));
  }
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Item(0).SubItemCount(), 1);
  // A subitem past the last one reads as empty text and is no error.
  EXPECT_EQ(list->Item(0).SubItem(5), "");
  // The search ignores case but needs the whole caption, so "alp" below finds nothing.
  EXPECT_EQ(list->FindCaption("ALPHA").Index(), 1);
  EXPECT_FALSE(list->FindCaption("alp"));

  // Drops whatever was reported while the rows were being added. Only the last report is checked
  // below, since one selection may raise several.
  changes.clear();
  list->Item(2).SetSelected(true);
  ASSERT_FALSE(changes.empty()) << "a state the program sets is reported";
  EXPECT_EQ(changes.back(), std::make_pair(2, ui::ItemChange::State));
  list->Item(0).SetSelected(true);
  EXPECT_EQ(list->SelectedCount(), 1) << "single selection";
  EXPECT_EQ(list->Selected().Index(), 0);

  std::vector<std::string> captions;
  // The captions are copied because the comparison is given row numbers from before the sort.
  // Reading them from the list while it is being rearranged could fetch another row's text.
  for (int i = 0; i < 3; ++i) captions.push_back(list->Item(i).Caption());
  list->SortRows([&](int a, int b) { return lstrcmpA(captions[a].c_str(), captions[b].c_str()); });
  EXPECT_EQ(list->Item(0).Caption(), "Alpha");
  EXPECT_EQ(list->Item(0).Data(), 101u);
  EXPECT_EQ(list->Item(0).SubItem(0), "1");
  EXPECT_EQ(list->Item(1).Caption(), "beta");
  EXPECT_EQ(list->Item(1).Data(), 100u);
  // beta was selected as row 0 and is now row 1.
  EXPECT_TRUE(list->Item(1).Selected()) << "the selection moves with its row";
  EXPECT_EQ(list->Item(2).Data(), 102u);

  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FALSE(list->Selected());
}

TEST_F(ControlsTest, ListViewTellsTheRowsInSightTheirPlacesAndTheFocusMark) {
  auto* list = new ui::ListView(&form, &form);
  list->SetBounds(0, 0, 300, 200);
  list->AddColumn("Name", 100, ui::ColumnAlign::Left);
  for (int i = 0; i < 50; ++i) list->Add().SetCaption("row " + std::to_string(i));
  RECT header;
  GetWindowRect(list->Header(), &header);
  EXPECT_EQ(GetParent(list->Header()), list->Handle());
  EXPECT_GT(header.bottom - header.top, 0);

  // The first row in sight lies just below the headings, each next one below the last.
  const int fit = list->CountPerPage();
  EXPECT_GT(fit, 2);
  EXPECT_LT(fit, 50);
  EXPECT_EQ(list->TopIndex(), 0);
  const RECT first = list->Item(0).Bounds();
  // Row bounds are in the list's client coordinates, and the headings cover the top of that area,
  // so the first row starts at the height of the headings.
  EXPECT_EQ(first.top, header.bottom - header.top);
  EXPECT_EQ(list->Item(1).Bounds().top, first.bottom);
  EXPECT_GE(first.right - first.left, 100);
  RECT client;
  GetClientRect(list->Handle(), &client);
  EXPECT_LE(list->Item(fit - 1).Bounds().bottom, client.bottom) << "the rows that fit whole";
  EXPECT_GT(list->Item(fit).Bounds().bottom, client.bottom);
  // The rows are numbered 0 to 49, so 50 is the first number without a row.
  const RECT none = list->Item(50).Bounds();
  EXPECT_TRUE(IsRectEmpty(&none)) << "no row, no bounds";
  SendMessageA(list->Handle(), LVM_ENSUREVISIBLE, 49, FALSE);
  // FALSE asks for the row to be wholly in sight, so the list scrolls just until row 49 is the
  // last that fits. With ten rows to a page the top one would be 40.
  EXPECT_EQ(list->TopIndex(), 50 - fit);

  EXPECT_FALSE(list->Focused());
  list->Item(3).SetFocused(true);
  EXPECT_EQ(list->Focused().Index(), 3);
  EXPECT_TRUE(list->Item(3).Focused());
  EXPECT_FALSE(list->Item(3).Selected()) << "the focus mark is no selection";
  list->Item(3).SetSelected(true);
  list->Item(3).SetFocused(false);
  EXPECT_FALSE(list->Focused());
  EXPECT_TRUE(list->Item(3).Selected()) << "nor is a selection lost with it";
}

// Nothing of a control waits to be painted while its drawing is suspended;
// afterwards the whole of it does, and it draws its own changes again.
TEST_F(ControlsTest, DrawingSuspendedThenPaintedWhole) {
  form.SetBounds(0, 0, 400, 250);
  // A panel asks for nothing itself as its drawing resumes, unlike some of
  // the common controls under Wine.
  auto* panel = new ui::Panel(&form, &form);
  panel->SetBounds(0, 0, 150, 150);
  auto* list = new ui::ListBox(&form, &form);
  list->SetBounds(200, 0, 150, 150);
  form.Show();
  // This does more than ask: it first has the form's waiting painting done, then tells whether the
  // control has nothing left to paint. Called before a change, it makes sure that an update region
  // found afterwards comes from that change.
  auto painted = [&](ui::Control* control) {
    UpdateWindow(form.Handle());
    return GetUpdateRect(control->Handle(), nullptr, FALSE) == FALSE;
  };
  ASSERT_TRUE(painted(panel));
  {
    // Drawing is suspended for the life of this object, so the braces matter: the checks after
    // them need it to have ended.
    ui::DrawingSuspended suspended(*panel);
    panel->SetCaption("changed");
    EXPECT_FALSE(GetUpdateRect(panel->Handle(), nullptr, FALSE)) << "suspended";
  }
  RECT waiting{}, client;
  GetUpdateRect(panel->Handle(), &waiting, FALSE);
  GetClientRect(panel->Handle(), &client);
  EXPECT_TRUE(EqualRect(&waiting, &client)) << "painted whole";
  ASSERT_TRUE(painted(panel));
  panel->SetCaption("changed again");
  EXPECT_TRUE(GetUpdateRect(panel->Handle(), nullptr, FALSE)) << "drawn again as it changes";

  // Many lines at once, with none selected, and the list drawn again after.
  list->Add("old");
  // Selected so that SetItems has a selection to drop; ItemIndex must be -1 afterwards.
  list->SetItemIndex(0);
  ASSERT_TRUE(painted(list));
  // An empty line and one of 5000 characters must come back unchanged, and the count of 4 shows
  // that the lines replace "old" and are not added to it.
  const std::vector<std::string> lines = {"KILL * * * * * A.EXE", "", std::string(5000, 'x'),
                                          "LOG * * * * * C:\\b.log"};
  list->SetItems(lines);
  EXPECT_TRUE(GetUpdateRect(list->Handle(), nullptr, FALSE));
  ASSERT_EQ(list->Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(list->Item(i) == lines[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(list->ItemIndex(), -1);
  ASSERT_TRUE(painted(list));
  list->Add("one more");
  EXPECT_TRUE(GetUpdateRect(list->Handle(), nullptr, FALSE)) << "drawn again as it changes";
  list->SetItems({});
  EXPECT_EQ(list->Count(), 0);
}

// A control made with its caption, place and font has them at once, as
// one given each after; without a font of its own it takes its parent's.
TEST_F(ControlsTest, ControlsAreMadeWithTheirCaptionPlaceAndFont) {
  // The label is given a font of its own. The button, the check box and the list view are given
  // none and must report the panel's. A size of 11 is expected as a font height of -11: negative
  // heights measure the characters, not the whole line cell.
  const ui::FontSpec panelFont{"Times New Roman", 11}, labelFont{"Arial", 12, true, true};
  auto* panel = new ui::Panel(&form, &form, ui::Initial{"Panel1", 5, 6, 300, 200, &panelFont});
  const struct {
    ui::Control* control;
    const char* caption;
    int left, top, width, height;
    const char* face;
    LONG fontHeight;
    bool bold;
  } cases[] = {
      {panel, "Panel1", 5, 6, 300, 200, "Times New Roman", -11, false},
      {new ui::Button(&form, panel, ui::Initial{"&Hide", 3, 4, 39, 20}), "&Hide", 3, 4, 39, 20, "Times New Roman", -11,
       false},
      {new ui::CheckBox(&form, panel, ui::Initial{"&AutoUpdate", 8, 130, 78, 17}), "&AutoUpdate", 8, 130, 78, 17,
       "Times New Roman", -11, false},
      {new ui::Label(&form, panel, ui::Initial{"Update", 10, 30, 79, 15, &labelFont}), "Update", 10, 30, 79, 15,
       "Arial", -12, true},
      {new ui::ListView(&form, panel, ui::Initial{"", 1, 50, 250, 70}), "", 1, 50, 250, 70, "Times New Roman", -11,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.control->Caption(), c.caption);
    EXPECT_EQ(c.control->Left(), c.left);
    EXPECT_EQ(c.control->Top(), c.top);
    EXPECT_EQ(c.control->Width(), c.width);
    EXPECT_EQ(c.control->Height(), c.height);
    LOGFONTA font{};
    // Asks the window itself for its font. A control that was never given one answers 0, for which
    // GetObject fails and the test stops here.
    ASSERT_TRUE(
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(c.control->Handle(), WM_GETFONT, 0, 0)), sizeof font, &font));
    EXPECT_STREQ(font.lfFaceName, c.face);
    EXPECT_EQ(font.lfHeight, c.fontHeight);
    EXPECT_EQ(font.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
  }
}

TEST_F(ControlsTest, AlignedChildrenShareTheParentInCreationOrder) {
  form.SetBounds(0, 0, 400, 300);
  auto* right = new ui::Panel(&form, &form);
  right->SetBounds(0, 0, 50, 10);
  right->SetAlign(ui::Align::Right);
  auto* client = new ui::Panel(&form, &form);
  client->SetBevels(ui::Bevel::Raised, ui::Bevel::None);
  client->SetAlign(ui::Align::Client);
  // Made first but aligned to Client, it gets what the other two leave. Of those two, bottom was
  // made first and so takes the lower edge, with above resting on it.
  auto* fill = new ui::Panel(&form, client);
  auto* bottom = new ui::Panel(&form, client);
  auto* above = new ui::Panel(&form, client);
  bottom->SetBounds(0, 0, 10, 40);
  above->SetBounds(0, 0, 10, 20);
  bottom->SetAlign(ui::Align::Bottom);
  above->SetAlign(ui::Align::Bottom);
  fill->SetAlign(ui::Align::Client);

  RECT area;
  GetClientRect(form.Handle(), &area);
  EXPECT_EQ(right->Left(), area.right - 50);
  EXPECT_EQ(right->Height(), area.bottom);
  EXPECT_EQ(client->Width(), area.right - 50);
  // The raised outer bevel takes one pixel on each side. For a client height of 200 this is 199:
  // bottom starts at 159, above at 139, and fill reaches from 1 to 139, a height of 138.
  const int inner = client->Height() - 1;  // inside the bevel
  EXPECT_EQ(bottom->Top(), inner - 40);
  EXPECT_EQ(above->Top(), inner - 60);
  EXPECT_EQ(fill->Top(), 1);
  EXPECT_EQ(fill->Height(), inner - 60 - 1);

  // No other control is touched, so the new places show that one child's change of size lays out
  // its siblings again. With the height of 200 from above, they start at 144 and 124, and fill is
  // 123 high.
  bottom->SetHeight(55);  // the others follow
  EXPECT_EQ(bottom->Top(), inner - 55);
  EXPECT_EQ(above->Top(), inner - 75);
  EXPECT_EQ(fill->Height(), inner - 75 - 1);
}

// With a refresh slower than its interval, the timer is due again each time
// the queue is looked at: handling the waiting messages must still end.
TEST(ApplicationTest, ProcessMessagesReturnsUnderATimerSlowerThanItsInterval) {
  ui::Timer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](ui::Object*) {
    ++ticks;
    // Three times the interval, so the timer is already due again whenever the handler returns. A
    // ProcessMessages that ran until the queue was empty would go on until the hundredth tick,
    // about three seconds.
    Sleep(30);
    if (ticks == 100) timer.SetEnabled(false);  // so that a failure ends too
  };
  timer.SetInterval(10);
  timer.SetEnabled(true);
  // Makes sure that the first tick is due before the queue is looked at.
  Sleep(50);
  ui::Application::Instance().ProcessMessages();
  EXPECT_LE(ticks, 2);
}

TEST(ApplicationTest, AnUnhandledErrorIsShownWithAFullStop) {
  // In place before the first error, since a message on the screen holds up this thread until it
  // is answered.
  DialogAnswerer answerer;
  // Guarded takes the exception and shows its text, and the run goes on to the next line. The
  // first text lacks its full stop and gets one; the second has one and must not get another.
  ui::Guarded([] { throw std::runtime_error("Invalid time"); });
  ui::Guarded([] { throw std::runtime_error("Already ends."); });
  std::vector<SeenDialog> seen = answerer.Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "Invalid time.");
  EXPECT_EQ(seen[0].title, ui::Application::Instance().Title());
  EXPECT_EQ(seen[1].text, "Already ends.");
  EXPECT_EQ(ui::Application::Instance().Title(), "win32_ui_tests") << "the executable's name without extension";
}

}  // namespace
