// Forms as dialogs: frame, owner, size, icon, the keyboard's buttons, and the modal loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Dialogs.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace {

// The tests check forms through what Windows says of them: style bits, owner, focus, place and
// visibility. A modal form keeps its caller waiting until it closes, so the modal tests post their
// keys and close messages from OnShow, and the modal loop then takes them from the queue in that
// order. The fixture supplies the dialog with its two buttons and a second form that must be
// disabled for that time. Forms that are shown modelessly need the test to handle messages itself
// before focus changes or a delayed deletion can be seen.
LONG Style(const ui::Form& form) { return GetWindowLongA(form.Handle(), GWL_STYLE); }

TEST(FormTest, BorderStyleIsTheWindowsFrameFromTheStart) {
  ui::Form sizeable(nullptr);
  ui::Form dialog(nullptr, ui::BorderStyle::Dialog);
  EXPECT_TRUE(Style(sizeable) & WS_THICKFRAME);
  EXPECT_TRUE(Style(sizeable) & WS_MAXIMIZEBOX);
  EXPECT_FALSE(Style(dialog) & WS_THICKFRAME) << "fixed size";
  EXPECT_FALSE(Style(dialog) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(Style(dialog) & WS_SYSMENU) << "the close box stays";
  // WS_CAPTION is made of two bits, one of which is WS_BORDER, so a plain test for non-zero would
  // accept a window that has a border but no title bar.
  EXPECT_TRUE((Style(dialog) & WS_CAPTION) == WS_CAPTION);
}

TEST(FormTest, ADialogIsOwnedByItsOwnerFormAndHasNoTaskbarButtonOfItsOwn) {
  ui::Form main(nullptr);
  ui::Form dialog(nullptr, ui::BorderStyle::Dialog, &main);
  EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), main.Handle());
  // This style would force a taskbar button even for a window that has an owner.
  EXPECT_FALSE(GetWindowLongA(dialog.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  // GetAncestor looks at the parent and not the owner, so a top-level window yields the desktop
  // where a child would yield the main form.
  EXPECT_EQ(GetAncestor(dialog.Handle(), GA_PARENT), GetDesktopWindow()) << "a top-level window, not a child";
  ui::Form alone(nullptr);
  EXPECT_EQ(GetWindow(alone.Handle(), GW_OWNER), nullptr) << "no main form: no owner";
}

TEST(FormTest, ClientSizeIconStayOnTopAndCentre) {
  ui::Form form(nullptr, ui::BorderStyle::Dialog);
  form.SetClientSize(309, 194);
  EXPECT_EQ(form.ClientWidth(), 309);
  EXPECT_EQ(form.ClientHeight(), 194);
  EXPECT_GT(form.Width(), 309) << "the frame lies outside";

  // LoadIcon returns an icon shared by the system, which must not be destroyed. The form destroys
  // the icon it holds, so it is given a copy.
  HICON icon = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
  form.SetIcon(icon);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0)), icon);

  form.SetStayOnTop(true);
  EXPECT_TRUE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  form.SetStayOnTop(false);
  EXPECT_FALSE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

  form.SetCentered(true);
  int shows = 0;
  form.OnShow = [&](ui::Object*) { ++shows; };
  form.Show();
  form.Show();
  // The second call finds the form already visible and raises nothing.
  EXPECT_EQ(shows, 1) << "OnShow comes when the hidden form appears, not on every call";
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  // The form is centred in the work area, which leaves out the taskbar. Halving whole numbers can
  // lose a pixel, hence the tolerance of 1.
  EXPECT_NEAR(form.Left() + form.Width() / 2, (area.left + area.right) / 2, 1);
  EXPECT_NEAR(form.Top() + form.Height() / 2, (area.top + area.bottom) / 2, 1);
}

TEST(FormTest, ASizeableFormKeepsItsMinimumSize) {
  ui::Form form(nullptr);
  form.SetBounds(0, 0, 200, 80);
  // The form is 200 by 80 at this point, so setting the minimum must enlarge it at once and not
  // just limit later changes.
  form.SetMinimumSize(400, 300);
  EXPECT_EQ(form.Width(), 400) << "a smaller frame grows to the minimum";
  EXPECT_EQ(form.Height(), 300);
  form.SetBounds(0, 0, 200, 80);
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.Height(), 300);
  form.SetBounds(0, 0, 500, 350);
  EXPECT_EQ(form.Width(), 500) << "larger sizes are free";
}

TEST(FormTest, TheActiveControlHasTheFocusWhenTheFormIsShown) {
  ui::Form form(nullptr);
  // This edit is created before the list, so it would get the focus if the form simply took its
  // first tab stop.
  new ui::Edit(&form, &form);
  auto* list = new ui::ListView(&form, &form);
  form.SetActiveControl(list);
  form.Show();
  SetForegroundWindow(form.Handle());
  // The messages that come with activation are handled before the focus is read.
  ui::Application::Instance().ProcessMessages();
  EXPECT_EQ(GetFocus(), list->Handle()) << "not the first tab stop";
}

// A minimised window's client area is empty: the strips come back with their sizes.
TEST(FormTest, AlignedChildrenComeBackWholeFromMinimisedAndMaximised) {
  ui::Form form(nullptr);
  form.SetClientSize(400, 300);
  auto* column = new ui::Panel(&form, &form);
  column->SetBounds(0, 0, 96, 300);
  column->SetAlign(ui::Align::Right);
  auto* rest = new ui::Panel(&form, &form);
  rest->SetAlign(ui::Align::Client);
  auto* strip = new ui::Panel(&form, rest);
  strip->SetBounds(0, 0, 100, 60);
  strip->SetAlign(ui::Align::Bottom);
  form.Show();
  auto place = [](const ui::Control* c) { return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()}; };
  const std::vector<std::vector<int>> before{place(column), place(rest), place(strip)};
  // The column keeps its width of 96 at the right edge of a client area 400 wide, so it starts at
  // 304.
  EXPECT_EQ(before[0], (std::vector<int>{304, 0, 96, 300}));
  const struct {
    const char* way;
    int show;
  } trips[] = {{"minimise", SW_MINIMIZE}, {"minimise again", SW_SHOWMINIMIZED}, {"maximise", SW_MAXIMIZE}};
  for (const auto& trip : trips) {
    SCOPED_TRACE(trip.way);
    ShowWindow(form.Handle(), trip.show);
    // Each trip ends with the form restored, so every comparison is with the same normal size, and
    // an error of one trip would carry over into the next.
    ShowWindow(form.Handle(), SW_RESTORE);
    EXPECT_EQ((std::vector<std::vector<int>>{place(column), place(rest), place(strip)}), before);
  }
}

// A dialog with OK (default, modal result) and a cancel button that only
// counts its clicks, as a dialog whose Esc key runs a command would.
class ModalFormTest : public ::testing::Test {
 protected:
  ModalFormTest() {
    edit = new ui::Edit(&form, &form);
    ok = new ui::Button(&form, &form);
    // The modal result is what lets this button close the dialog; its click handler only counts.
    // The cancel button gets no result, so its click leaves the dialog open.
    ok->SetModalResult(ui::mrOk);
    ok->OnClick = [this](ui::Object*) { ++okClicks; };
    cancel = new ui::Button(&form, &form);
    cancel->OnClick = [this](ui::Object*) { ++cancelClicks; };
    form.SetDefaultButton(ok);
    form.SetCancelButton(cancel);
    form.SetActiveControl(edit);
  }

  // A key as the user types it: through the queue to the focused control.
  void PostKey(WPARAM key) {
    // The focus is read once, so that key down and key up go to the same window. Without a focused
    // window in this thread the edit receives them.
    HWND focus = GetFocus();
    PostMessageA(focus ? focus : edit->Handle(), WM_KEYDOWN, key, 1);
    // The low word is a repeat count of 1, and the two top bits say that the key was down before
    // and is now released, as Windows sets them for a key up.
    PostMessageA(focus ? focus : edit->Handle(), WM_KEYUP, key, 0xC0000001);
  }

  ui::Form other{nullptr};
  // The forms are initialised before the constructor's body runs, which creates the controls on
  // this one.
  ui::Form form{nullptr, ui::BorderStyle::Dialog};
  ui::Edit* edit;
  ui::Button* ok;
  ui::Button* cancel;
  int okClicks = 0;
  int cancelClicks = 0;
};

TEST_F(ModalFormTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  other.Show();
  EXPECT_EQ(SendMessageA(ok->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
  std::vector<std::string> seen;
  bool otherDisabled = false;
  // The two Esc presses come before Enter on purpose: if either closed the dialog, Enter would
  // never reach the OK button and the counts below would differ.
  form.OnShow = [&](ui::Object*) {
    seen.push_back("show");
    PostKey(VK_ESCAPE);
    PostKey(VK_ESCAPE);
    PostKey(VK_RETURN);
  };
  form.OnClose = [&](ui::Object*, ui::CloseAction& action) {
    seen.push_back("close");
    // The other form is disabled only while the dialog is modal, so its state has to be noted
    // here, before ShowModal returns.
    otherDisabled = !IsWindowEnabled(other.Handle());
    EXPECT_EQ(action, ui::CloseAction::Hide);
  };
  EXPECT_EQ(form.ShowModal(), ui::mrOk);
  EXPECT_EQ(cancelClicks, 2) << "Esc raises the cancel button's click, and closes nothing by itself";
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "close"}));
  EXPECT_TRUE(otherDisabled) << "the thread's other windows are disabled while it is shown";
  EXPECT_TRUE(IsWindowEnabled(other.Handle())) << "and enabled again afterwards";
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_FALSE(form.Modal());
}

TEST_F(ModalFormTest, OnCloseCanRefuseAndTheCloseBoxCancels) {
  int closes = 0;
  form.OnShow = [&](ui::Object*) {
    PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
    PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
  };
  form.OnClose = [&](ui::Object*, ui::CloseAction& action) {
    // Setting None refuses the first close and keeps the loop running. The second leaves the
    // action as it came, so the form closes with mrCancel.
    if (++closes == 1) action = ui::CloseAction::None;
  };
  EXPECT_EQ(form.ShowModal(), ui::mrCancel);
  EXPECT_EQ(closes, 2) << "the first close was refused, the loop went on";
  EXPECT_EQ(okClicks + cancelClicks, 0);

  // Shown again: OnShow again, and a fresh result.
  closes = 1;
  // With closes set to 1, the OnClose handler counts to 2 and refuses nothing, so a single Enter
  // ends this run.
  form.OnShow = [&](ui::Object*) { PostKey(VK_RETURN); };
  EXPECT_EQ(form.ShowModal(), ui::mrOk);
}

TEST_F(ModalFormTest, AnErrorOfOnShowLeavesTheOtherWindowsEnabled) {
  other.Show();
  // The exception must leave ShowModal through the code that enables the other windows again;
  // otherwise the user would be left with forms that take no input.
  form.OnShow = [](ui::Object*) { throw std::runtime_error("no"); };
  EXPECT_THROW(form.ShowModal(), std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(other.Handle()));
  EXPECT_FALSE(form.Modal());
}

TEST(FormTest, ClosingWithFreeDeletesAModelessFormAfterTheMessage) {
  bool deleted = false;
  struct Watched : ui::Form {
    // The flag belongs to the test and is held by reference, so it can still be read once the form
    // is gone.
    explicit Watched(bool& flag) : ui::Form(nullptr), deleted(flag) {}
    ~Watched() override { deleted = true; }
    bool& deleted;
  };
  auto* form = new Watched(deleted);
  // The handle is kept apart because the form pointer may not be used after the deletion.
  HWND window = form->Handle();
  form->OnClose = [](ui::Object*, ui::CloseAction& action) { action = ui::CloseAction::Free; };
  form->Show();
  form->Close();
  EXPECT_FALSE(deleted) << "the form outlives the handling of its own close";
  EXPECT_FALSE(IsWindowVisible(window));
  // Close has only hidden the form; handling the waiting messages deletes it along with its
  // window.
  ui::Application::Instance().ProcessMessages();
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(window));
}

TEST(InputBoxTest, OkAndCancelGoThroughTheDefaultAndCancelButtons) {
  const struct {
    int button;
    const char* typed;
    const char* result;
  } cases[] = {{IDOK, "new", "new"}, {IDCANCEL, "new", "old"}};
  // Both cases type "new", so getting "old" back after Cancel shows that the typed text is dropped
  // in favour of the value passed in.
  for (const auto& c : cases) {
    DialogAnswerer answerer({c.button, "Rename", std::string(c.typed)});
    EXPECT_EQ(ui::InputBox("Rename", "Name:", "old"), c.result);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    // The text was noted before the answerer typed, so it is the value the box opened with.
    EXPECT_EQ(answerer.Seen()[0].text, "old");
  }
}

}  // namespace
