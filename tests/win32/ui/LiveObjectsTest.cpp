// The class library's count of what it holds: each window, timer, icon,
// bitmap and font comes back off the count when it is released, whichever
// way it goes.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/LiveObjects.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Icon.h"
#include "ui/LiveWindows.h"
#include "ui/Timer.h"

namespace {

// Each test takes a count before it creates anything of the kind it measures and compares
// differences, so that objects already alive elsewhere in the process do not matter. Objects are
// then replaced, shared, stopped or destroyed, and the count must follow at once. Inner blocks end
// the life of the components, so the check after a block sees what their destructors released.
TEST(LiveObjectsTest, WindowsGoOffTheCountWithTheirParentsAndTheirControls) {
  const int before = ui::LiveWindowCount();
  auto* form = new ui::Form(nullptr);
  auto* panel = new ui::Panel(form, form);
  auto* spin = new ui::SpinEdit(form, panel);  // an edit and its arrows
  auto* group = new ui::RadioGroup(form, panel);
  group->SetItems({"Real", "High", "Norm", "Idle"});
  auto* button = new ui::Button(form, panel);
  button->SetHint("hint", true);  // the form's tool tips
  // form, panel, edit, arrows, group, its frame, four items, button, tool tips
  EXPECT_EQ(ui::LiveWindowCount() - before, 12);

  // Four item buttons go and two come: 12 - 4 + 2 = 10.
  group->SetItems({"Yes", "No"});
  EXPECT_EQ(ui::LiveWindowCount() - before, 10) << "the old items are destroyed";
  delete spin;
  EXPECT_EQ(ui::LiveWindowCount() - before, 8) << "the arrows go with the spin edit";
  // The remaining eight go with the form: itself, the panel, the group with its frame and two
  // items, the button and the tool tips.
  delete form;
  EXPECT_EQ(ui::LiveWindowCount(), before);
}

TEST(LiveObjectsTest, ManyWindowsComingAndGoingLeaveOnlyTheLiveOnesCounted) {
  const int before = ui::LiveWindowCount();
  ui::Form form(nullptr);
  for (int i = 0; i < 300; ++i) delete new ui::Button(&form, &form);
  // Only the form is left of the 301 windows created here.
  EXPECT_EQ(ui::LiveWindowCount() - before, 1);
}

TEST(LiveObjectsTest, TimersShareOneWindowThatGoesWithTheLast) {
  const int before = ui::LiveWindowCount();
  {
    ui::Timer first(nullptr);
    ui::Timer second(nullptr);
    EXPECT_EQ(ui::LiveWindowCount() - before, 1);
  }
  EXPECT_EQ(ui::LiveWindowCount(), before) << "nothing left once no timer is";
}

TEST(LiveObjectsTest, ATimerCountsWhileItRuns) {
  const long before = LiveCount(LiveObject::Timer);
  {
    ui::Timer timer(nullptr);
    EXPECT_EQ(LiveCount(LiveObject::Timer), before) << "created disabled";
    timer.SetEnabled(true);
    EXPECT_EQ(LiveCount(LiveObject::Timer) - before, 1);
    // The restart must take the old timer off the count as it adds the new one, or the count would
    // grow with each change.
    timer.SetInterval(50);  // restarts it
    EXPECT_EQ(LiveCount(LiveObject::Timer) - before, 1);
    timer.SetEnabled(false);
    EXPECT_EQ(LiveCount(LiveObject::Timer), before);
    // The timer is left running so that its destructor has something to stop.
    timer.SetEnabled(true);
  }
  EXPECT_EQ(LiveCount(LiveObject::Timer), before) << "a running timer stops with its component";
}

TEST(LiveObjectsTest, IconsAndGlyphsAreCountedWhileHeld) {
  const long icons = LiveCount(LiveObject::Icon);
  const long bitmaps = LiveCount(LiveObject::Bitmap);
  HICON shared = LoadIcon(nullptr, IDI_APPLICATION);
  {
    ui::Icon picture;
    picture.SetHandle(shared);
    EXPECT_EQ(LiveCount(LiveObject::Icon) - icons, 1) << "a copy of its own";
    // The picture is given the handle it already holds: the copy must not be lost or counted
    // twice.
    picture.SetHandle(picture.Handle());
    EXPECT_EQ(LiveCount(LiveObject::Icon) - icons, 1);
    ui::Icon other;
    other.Assign(&picture);
    EXPECT_EQ(LiveCount(LiveObject::Icon) - icons, 1) << "one copy, shared";
    picture.SetHandle(nullptr);
    EXPECT_EQ(LiveCount(LiveObject::Icon) - icons, 1) << "still the other's";
    other.SetHandle(shared);
    EXPECT_EQ(LiveCount(LiveObject::Icon) - icons, 1) << "the shared copy went";
    // Both pictures share one copy when the block ends, so it must be released once, by whichever
    // goes last.
    picture.Assign(&other);
  }
  EXPECT_EQ(LiveCount(LiveObject::Icon), icons);

  {
    ui::Form form(nullptr);
    form.SetIcon(CopyIcon(shared));
    form.SetIcon(CopyIcon(shared));  // the first is destroyed
    EXPECT_EQ(LiveCount(LiveObject::Icon) - icons, 1);
    auto* button = new ui::BitBtn(&form, &form);
    button->SetGlyph(CreateBitmap(16, 16, 1, 1, nullptr));
    button->SetGlyph(CreateBitmap(16, 16, 1, 1, nullptr));
    // Setting the glyph the button already holds must not release it.
    button->SetGlyph(button->Glyph());
    EXPECT_EQ(LiveCount(LiveObject::Bitmap) - bitmaps, 1);
  }
  EXPECT_EQ(LiveCount(LiveObject::Icon), icons);
  EXPECT_EQ(LiveCount(LiveObject::Bitmap), bitmaps);
}

TEST(LiveObjectsTest, AFontIsMadeOnceForEachNameAndSize) {
  ui::Form form(nullptr);
  // The count is taken after the form exists, so a font made for the form itself does not enter
  // the difference.
  const long before = LiveCount(LiveObject::Font);
  const ui::FontSpec unusual{"Courier New", 17, true, true};
  form.SetFont(unusual);
  EXPECT_EQ(LiveCount(LiveObject::Font) - before, 1);
  ui::Form other(nullptr);
  other.SetFont(unusual);
  EXPECT_EQ(LiveCount(LiveObject::Font) - before, 1) << "shared by everything that asks for it";
}

}  // namespace
