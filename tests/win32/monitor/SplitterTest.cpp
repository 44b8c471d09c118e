// Dragging the divider between the lists, through the divider's own window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"

namespace {

// Packs y as a signed 16-bit value, as mouse messages carry it. Positions above the divider are
// negative: -30 becomes 0xFFE2 and is read back as -30.
LPARAM At(int y) { return MAKELPARAM(10, static_cast<WORD>(static_cast<short>(y))); }

// Whether the list shows its headings and its first row whole.
bool ShowsHeadingsAndARow(ui::ListView* list) {
  RECT client, header, row{};
  GetClientRect(list->Handle(), &client);
  GetWindowRect(ListView_GetHeader(list->Handle()), &header);
  row.left = LVIR_BOUNDS;
  if (!SendMessageA(list->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row))) return false;
  return (header.bottom - header.top) + (row.bottom - row.top) <= client.bottom;
}

class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.DoCreate();
    form.Panel3->SetCaption("C:\\somewhere\\DIVIDED.EXE");
    form.ListView2->Add().SetCaption("MODULE.DLL");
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
  void Drag(int by) {
    Press(5);
    Move(5 + by);
    Release(5 + by);
  }

  // Both lists keep their headings and a row, the divider its whole height,
  // stacked without a gap.
  void ExpectWhole() {
    EXPECT_TRUE(ShowsHeadingsAndARow(form.ListView1)) << "process list " << form.ListView1->Height();
    EXPECT_TRUE(ShowsHeadingsAndARow(form.ListView2)) << "module list " << form.ListView2->Height();
    EXPECT_EQ(form.Panel3->Height(), 22) << "the divider's text is cut";
    EXPECT_EQ(form.ListView1->Top() + form.ListView1->Height(), form.Panel3->Top());
    EXPECT_EQ(form.Panel3->Top() + form.Panel3->Height(), form.ListView2->Top());
    EXPECT_EQ(form.ListView2->Top() + form.ListView2->Height(), form.Panel1->Height() - 1);
  }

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

// The module list takes what the process list can give, and no more: a
// further drag up moves nothing.
TEST_F(SplitterTest, AboveTheListPanelTheProcessListKeepsItsHeadingsAndARow) {
  Press(5);
  Move(-dividerTop - 50);
  EXPECT_LT(form.pDragger->Top(), 0);
  Release(-dividerTop - 50);
  EXPECT_EQ(form.pDragger->Top(), 2);
  EXPECT_GT(form.ListView2->Height(), moduleListHeight + dividerTop / 2);
  ExpectWhole();
  Remember();
  Drag(-50);
  ExpectMovedUp(0);
}

TEST_F(SplitterTest, FarBelowTheListPanelTheModuleListKeepsItsHeadingsAndARow) {
  Drag(form.Height() + 200);
  EXPECT_LT(form.ListView2->Height(), moduleListHeight);
  EXPECT_FALSE(form.pDragger->Visible());
  ExpectWhole();
  Remember();
  Drag(50);
  ExpectMovedUp(0);
}

// Drags and window sizes in turn: after every step the lists and the divider
// are whole, and a window brought back to a height it had since the last
// drag shows the lists as it did then, whatever shrinking took meanwhile.
TEST_F(SplitterTest, TheListsComeBackWholeFromEveryDragAndResize) {
  const int design = form.Height();
  const int smallest = 100;  // below the window's minimum, which it gets instead
  const int tall = 800;
  struct Step {
    bool drag;
    int value;  // pixels dragged down, or the window's outer height
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } orders[] = {
      {"drag up far, shrink, enlarge", {{true, -1000}, {false, smallest}, {false, design}, {false, tall}}},
      {"drag down far, shrink, enlarge", {{true, 1000}, {false, smallest}, {false, tall}, {false, design}}},
      {"shrink, drag up far, enlarge", {{false, smallest}, {true, -1000}, {false, tall}, {false, smallest}}},
      {"shrink, drag down far, enlarge", {{false, smallest}, {true, 1000}, {false, tall}, {false, smallest}}},
      {"enlarge, drag up, shrink, enlarge",
       {{false, tall}, {true, -300}, {false, smallest}, {false, design}, {false, tall}}},
      {"enlarge, drag up far, shrink, drag down, enlarge",
       {{false, tall}, {true, -1000}, {false, design}, {true, 60}, {false, smallest}, {false, tall}}},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    form.SetHeight(design);
    form.ListView2->SetHeight(moduleListHeight);
    std::map<int, std::pair<int, int>> seen;  // window height: process and module list heights
    for (size_t i = 0; i < order.steps.size(); ++i) {
      const Step& step = order.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (step.drag) {
        Drag(step.value);
        seen.clear();
      } else {
        form.SetHeight(step.value);
      }
      ExpectWhole();
      const std::pair<int, int> heights{form.ListView1->Height(), form.ListView2->Height()};
      auto before = seen.find(form.Height());
      if (before != seen.end()) {
        EXPECT_EQ(heights, before->second) << "at " << form.Height();
      }
      seen[form.Height()] = heights;
    }
  }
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
