// Dragging the divider between the lists, through the divider's own window.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/Form1.h"

namespace {

// Packs y as a signed 16-bit value, as mouse messages carry it. Positions above the divider are
// negative: -30 becomes 0xFFE2 and is read back as -30.
LPARAM At(int y) { return MAKELPARAM(10, static_cast<WORD>(static_cast<short>(y))); }

// Sends mouse messages straight to the divider's window, so y counts from the divider's top edge.
// The divider stays put during a drag and only the ghost bar moves; the release then moves the
// divider and resizes both lists.
class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.DoCreate();
    form.Panel3->SetCaption("C:\\somewhere\\DIVIDED.EXE");
    Remember();
  }

  // Sets the baseline that ExpectMovedUp measures from. Call it again after anything that moves
  // the divider or resizes the form, or the next check counts the earlier change too.
  void Remember() {
    dividerTop = form.Panel3->Top();
    moduleListHeight = form.ListView2->Height();
    processListHeight = form.ListView1->Height();
  }

  void Send(UINT msg, WPARAM keys, int y) { SendMessageA(form.Panel3->Handle(), msg, keys, At(y)); }
  void Press(int y) { Send(WM_LBUTTONDOWN, MK_LBUTTON, y); }
  void Move(int y) { Send(WM_MOUSEMOVE, MK_LBUTTON, y); }
  void Release(int y) { Send(WM_LBUTTONUP, 0, y); }

  // The divider and the lists moved by `up` pixels, the ghost bar gone.
  void ExpectMovedUp(int up) {
    EXPECT_FALSE(form.Monitor().splitter.Dragging());
    EXPECT_FALSE(form.pDragger->Visible());
    EXPECT_EQ(form.Panel3->Top(), dividerTop - up);
    // What one list gains the other loses, and the divider keeps touching the top of the module
    // list.
    EXPECT_EQ(form.ListView2->Height(), moduleListHeight + up);
    EXPECT_EQ(form.ListView1->Height(), processListHeight - up);
    EXPECT_EQ(form.Panel3->Top() + form.Panel3->Height(), form.ListView2->Top());
  }

  TForm1 form{nullptr};
  int dividerTop = 0;
  int moduleListHeight = 0;
  int processListHeight = 0;
};

// The press puts the ghost bar at the pointer's offset above the divider and keeps that offset in
// its Tag. With no move to correct this, pressing and releasing at 5 moves everything up by 5.
TEST_F(SplitterTest, PressAndReleaseInPlaceMovesByThePressOffset) {
  Press(5);
  EXPECT_TRUE(form.Monitor().splitter.Dragging());
  EXPECT_TRUE(form.pDragger->Visible());
  EXPECT_EQ(form.pDragger->Top(), dividerTop - 5);
  EXPECT_EQ(form.pDragger->Tag(), 5);
  EXPECT_EQ(form.pDragger->Caption(), form.Panel3->Caption());
  EXPECT_EQ(form.pDragger->Width(), form.Panel3->Width());
  EXPECT_EQ(form.pDragger->Height(), form.Panel3->Height());
  // GW_CHILD returns the child at the top of the Z order.
  EXPECT_EQ(GetWindow(form.Panel1->Handle(), GW_CHILD), form.pDragger->Handle()) << "drawn above the lists";
  Release(5);
  ExpectMovedUp(5);
}

TEST_F(SplitterTest, ADragUpMovesByTheDistanceWhereverThePressWas) {
  // After a move the ghost bar stands at the divider's top plus y minus the press offset. Pressed
  // at 7, a move to -33 gives -40. Moves do not add up: the second one ends at 40, not at 50.
  for (int pressAt : {0, 7, 21}) {
    SCOPED_TRACE("pressed at " + std::to_string(pressAt));
    Remember();
    Press(pressAt);
    Move(pressAt - 10);
    EXPECT_EQ(form.pDragger->Top(), dividerTop - 10);
    Move(pressAt - 40);
    EXPECT_EQ(form.pDragger->Top(), dividerTop - 40);
    Release(pressAt - 40);
    ExpectMovedUp(40);
  }
  // And back down again.
  Remember();
  Press(3);
  Move(63);
  Release(63);
  ExpectMovedUp(-60);
}

TEST_F(SplitterTest, AboveTheListPanelTheGhostBarComesBackToTwo) {
  Press(5);
  // Puts the ghost bar at -dividerTop - 50 - 5 + dividerTop, which is -55. It may leave the panel
  // during the drag; only the release brings it back to 2.
  Move(-dividerTop - 50);
  EXPECT_LT(form.pDragger->Top(), 0);
  Release(-dividerTop - 50);
  EXPECT_EQ(form.pDragger->Top(), 2);
  EXPECT_EQ(form.Panel3->Top(), 2);
  // The divider's Tag holds the space below the module list, so the list fills what remains
  // between the divider and that space.
  EXPECT_EQ(form.ListView2->Height(), form.Height() - 2 - form.pDragger->Height() - form.Panel3->Tag());
}

TEST_F(SplitterTest, FarBelowTheListPanelTheModuleListGetsNoHeight) {
  Press(5);
  // The height worked out from this position would be negative, so it has to stop at zero.
  Move(form.Height() + 200);
  Release(form.Height() + 200);
  EXPECT_EQ(form.ListView2->Height(), 0);
  EXPECT_FALSE(form.pDragger->Visible());
}

TEST_F(SplitterTest, MovesWithoutAPressAndOtherButtonsChangeNothing) {
  const int ghostTop = form.pDragger->Top();
  Send(WM_MOUSEMOVE, 0, -30);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 5);
  Send(WM_MOUSEMOVE, MK_RBUTTON, -30);
  Send(WM_RBUTTONUP, 0, -30);
  Send(WM_MBUTTONDOWN, MK_MBUTTON, 5);
  Send(WM_MBUTTONUP, 0, -30);
  EXPECT_FALSE(form.Monitor().splitter.Dragging());
  EXPECT_FALSE(form.pDragger->Visible());
  EXPECT_EQ(form.pDragger->Top(), ghostTop);
  ExpectMovedUp(0);

  // During a left drag, the right button neither ends nor moves it.
  Press(5);
  Move(-15);
  Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, -15);
  // MK_LBUTTON in the key state says that the left button is still held while the right one comes
  // up.
  Send(WM_RBUTTONUP, MK_LBUTTON, -15);
  EXPECT_TRUE(form.Monitor().splitter.Dragging());
  EXPECT_TRUE(form.pDragger->Visible());
  Release(-15);
  ExpectMovedUp(20);
}

TEST_F(SplitterTest, AResizedWindowDragsTheSame) {
  form.SetHeight(form.Height() + 120);
  Remember();
  ASSERT_EQ(form.ListView2->Height(), moduleListHeight);
  Press(4);
  // From 4 to -36 is 40 pixels up, measured from the positions after the resize.
  Move(-36);
  Release(-36);
  ExpectMovedUp(40);
}

}  // namespace
