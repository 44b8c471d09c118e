// The window commands against the window of a real target process.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "CommandFixture.h"
#include "common/Dialogs.h"
#include "control/WindowLookup.h"
#include "ui/Timer.h"

namespace {

// Runs each window command against the window of a separate target process and asks the system
// afterwards what became of it. The fixture starts the target and selects it in the form; a test
// then clicks a button or runs a handler and checks visibility, Z order, title or enabled state
// from outside. Dialogs are met by an answerer that must exist before the click and keeps a record
// of what it saw. Tests that expect no effect check the fixture's own window, which a wrongly
// chosen handle would have changed.
bool TopMost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class WindowCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    target = std::make_unique<TargetProcess>("window commands target");
    window = target->Window();
    // The lookup takes a process's first window in enumeration order, so `window` has to be that
    // one or the checks would watch a window the command never touched.
    ASSERT_EQ(TargetProcess::TopLevelWindows(target->Pid()).front(), window) << "the lookup would find another window";
    Select(target->Pid());
  }

  // Our own window in the foreground, so that a command that activates the target shows.
  void PutFormInFront() {
    form.Show();
    SetForegroundWindow(form.Handle());
    // Windows may refuse to change the foreground window. Without this check, a later test for
    // "still in front" could fail for a reason that has nothing to do with the command.
    ASSERT_EQ(GetForegroundWindow(), form.Handle());
  }

  std::unique_ptr<TargetProcess> target;
  HWND window = nullptr;
};

TEST_F(WindowCommandsTest, HideAndShowWithoutActivating) {
  PutFormInFront();
  form.bHide->Click();
  EXPECT_FALSE(IsWindowVisible(window));
  form.bShow->Click();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetForegroundWindow(), form.Handle());

  // A minimised window comes back minimised; the scheduler calls the handler directly.
  form.bMinimize->Click();
  ASSERT_TRUE(IsIconic(window));
  // One handler serves both buttons and tells them apart by the sender it is given: bHide hides,
  // bShow shows.
  form.bHideClick(form.bHide);
  EXPECT_FALSE(IsWindowVisible(window));
  form.bHideClick(form.bShow);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
}

TEST_F(WindowCommandsTest, ShowANeverShownWindowWithoutActivating) {
  TargetProcess hidden("never shown", "--hidden");
  // Replaces the selection made in SetUp, so the click below acts on the hidden process and not on
  // the fixture's target.
  Select(hidden.Pid());
  PutFormInFront();
  ASSERT_FALSE(IsWindowVisible(hidden.Window()));
  form.bShow->Click();
  EXPECT_TRUE(IsWindowVisible(hidden.Window()));
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
}

TEST_F(WindowCommandsTest, TopThenBottom) {
  form.bTop->Click();
  EXPECT_TRUE(TopMost(window));

  PutFormInFront();
  form.bBottom->Click();
  EXPECT_FALSE(TopMost(window));
  // GW_HWNDLAST looks among windows of the same type, topmost or not, so this says "last of all"
  // only once the topmost style is gone. The window is its own last one when nothing lies below
  // it.
  EXPECT_EQ(GetWindow(window, GW_HWNDLAST), window) << "not last in the Z order";
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
}

// As the guide tells it: a minimised window stays minimised and is not
// activated, whether sent to the bottom or shown.
TEST_F(WindowCommandsTest, BottomAndShowLeaveAMinimisedWindowMinimised) {
  form.bMinimize->Click();
  ASSERT_TRUE(IsIconic(window));
  PutFormInFront();
  form.bBottom->Click();
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(GetWindow(window, GW_HWNDLAST), window) << "not last in the Z order";
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
  form.bShow->Click();
  EXPECT_TRUE(IsIconic(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetForegroundWindow(), form.Handle());
}

TEST_F(WindowCommandsTest, InitPlacesAHiddenTopMostWindowAtTheCorner) {
  // Topmost and hidden is the opposite of what Button2 should leave, so both checks at the end
  // need a real change.
  form.bTop->Click();
  form.bHide->Click();
  ASSERT_TRUE(TopMost(window));
  ASSERT_FALSE(IsWindowVisible(window));

  form.Button2->Click();
  // Zeroed, so a failed GetWindowRect would still pass the corner checks but give a width of 0
  // where 200 is expected.
  RECT bounds{};
  GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right - bounds.left, 200);
  EXPECT_EQ(bounds.bottom - bounds.top, 200);
  EXPECT_FALSE(TopMost(window));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(WindowCommandsTest, MinimizeLeavesTheWindowIconic) {
  form.bMinimize->Click();
  EXPECT_TRUE(IsIconic(window));
  EXPECT_TRUE(IsWindow(window)) << "minimised, not closed";
}

TEST_F(WindowCommandsTest, DestroyOnAnotherProcessWindowChangesNothing) {
  // Windows lets a thread destroy only windows it created, so the command fails here; the
  // answerer's empty record shows that it fails without a message.
  DialogAnswerer answerer;
  form.bDestroy->Click();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(target->ExitCode(), static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(WindowCommandsTest, CaptionOffersTheFirst254CharactersAndWritesTheAnswerBack) {
  std::string longTitle;
  // The letters run through the alphabet, so neighbours differ and a cut in the wrong place shows:
  // the last one kept, index 253, is 't' (253 % 26 = 19), and the next would be 'u'.
  for (int i = 0; i < 300; ++i) longTitle += static_cast<char>('a' + i % 26);
  const std::string shortened = longTitle.substr(0, 254);
  // An empty `typed` leaves the offered text alone. Cancel also expects the shortened title, not
  // the 300 characters: the offered text is written back and only the typing is dropped.
  const struct {
    const char* name;
    int button;
    std::optional<std::string> typed;
    std::string written;
  } cases[] = {
      {"OK unedited", IDOK, std::nullopt, shortened},
      {"Cancel", IDCANCEL, std::nullopt, shortened},
      {"Cancel after typing", IDCANCEL, std::string("typed, then cancelled"), shortened},
      {"OK after typing", IDOK, std::string("renamed target"), "renamed target"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because the case before left a shorter title.
    SetWindowTextA(window, longTitle.c_str());
    ASSERT_EQ(TargetProcess::WindowTitle(window), longTitle);
    DialogAnswerer answerer({c.button, "Set to:", c.typed});
    form.bCaption->Click();
    const std::vector<SeenDialog> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, SeenDialog::Kind::InputBox);
    EXPECT_EQ(seen[0].text, shortened);
    EXPECT_EQ(TargetProcess::WindowTitle(window), c.written);
  }
}

// While the input box is open a timer runs a lookup for another process, as
// the scheduler's HIDE and SHOW do; the answer still goes to the first window.
TEST_F(WindowCommandsTest, CaptionActsOnTheWindowOfItsOwnLookup) {
  TargetProcess other("other target");
  int lookups = 0;
  std::optional<HWND> found;
  ui::Timer lookupTimer(&form);
  lookupTimer.OnTimer = [&](ui::Object*) {
    found = control::FindProcessWindow(other.Pid());
    ++lookups;
  };
  lookupTimer.SetInterval(10);
  lookupTimer.SetEnabled(true);
  form.cAutoUpdate->SetChecked(false);  // keep the list as it is, and its selection

  DialogAnswerer answerer({IDOK, "Set to:", std::string("renamed by its own lookup"), 300});
  form.bCaption->Click();
  // The callback writes to locals by reference, so it is stopped before they are read.
  lookupTimer.SetEnabled(false);

  ASSERT_EQ(answerer.Seen().size(), 1u);
  ASSERT_GT(lookups, 0) << "the timer did not run while the input box was open";
  // Shows that the lookup in between did find the other window, which a result shared between
  // lookups would have passed on to the caption command.
  EXPECT_EQ(found, other.Window());
  EXPECT_EQ(TargetProcess::WindowTitle(window), "renamed by its own lookup");
  EXPECT_EQ(TargetProcess::WindowTitle(other.Window()), "other target");
}

TEST_F(WindowCommandsTest, InputNoThenYes) {
  form.rgInput->ClickItem(1);
  EXPECT_FALSE(IsWindowEnabled(window));
  ExpectNothingChosen(form.rgInput);
  form.rgInput->ClickItem(0);
  EXPECT_TRUE(IsWindowEnabled(window));
  ExpectNothingChosen(form.rgInput);
}

// Every window command, on a process that has no window: the scheduler's
// HIDE and SHOW, which tell nobody, are tested with the dispatcher.
TEST_F(WindowCommandsTest, WithoutAWindowTheCommandsSayCouldNotFindAndEnd) {
  TargetProcess windowless("no window", "--no-window");
  for (const auto& command : kCommandsThatNeedAWindow) {
    SCOPED_TRACE(command.name);
    Select(windowless.Pid());
    // An earlier lookup's window must not be used.
    ASSERT_TRUE(control::FindProcessWindow(target->Pid()));
    // Started after the list was filled, so it can get a row only through a refresh; its absence
    // below shows that the command stopped at the message.
    auto latecomer = StartLatecomer();
    {
      // An input box would be answered too, and show up here.
      DialogAnswerer answerer({IDOK, "Set to:"});
      command.run(form);
      EXPECT_EQ(answerer.Texts(), std::vector<std::string>{"Coulnd't find handle"});
    }
    EXPECT_FALSE(Listed(latecomer->Pid())) << "the command went on to refresh the list";
    ExpectNothingChosen(form.rgInput);
  }
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_FALSE(TopMost(window));
  EXPECT_EQ(TargetProcess::WindowTitle(window), "window commands target");
}

TEST_F(WindowCommandsTest, WithoutASelectedRowNothingHappens) {
  // SetUp left the target selected. With no row selected the commands stay silent, unlike the case
  // of a selected process without a window.
  form.ListView1->Selected().SetSelected(false);
  ASSERT_EQ(form.ListView1->SelectedCount(), 0);
  auto latecomer = StartLatecomer();
  DialogAnswerer answerer({IDOK, "Set to:"});
  form.bHide->Click();
  form.rgInput->ClickItem(1);
  ExpectNothingChosen(form.rgInput);
  for (const auto& command : kCommandsThatNeedAWindow) command.run(form);

  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_FALSE(Listed(latecomer->Pid()));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_FALSE(IsIconic(window));
  EXPECT_FALSE(TopMost(window));
  EXPECT_EQ(TargetProcess::WindowTitle(window), "window commands target");
}

}  // namespace
