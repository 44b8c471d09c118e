// The component with its real hidden window; a recorder stands in for the
// shell, so what is checked is what we ask of it, whatever Wine shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/tray/TrayFakes.h"
#include "tray/MenuAnswerer.h"
#include "tray/TrayIcon.h"
#include "ui/Application.h"

namespace {

using Kinds = std::vector<NotifyRequest>;

// The request record keeps handles as 32-bit numbers, so a handle is cut to its low 32 bits before
// the two are compared.
uint32_t Bits(HANDLE handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }

// Gives each test a new component under its own owner, with the recorder in place before anything
// can be asked of the shell.
class TrayIconTest : public testing::Test {
 protected:
  void SetUp() override {
    tray = new TTrayIcon(&owner);
    tray->SetShell(shell);
  }
  // The owner deletes what is left of the component.

  LRESULT Report(UINT mouseMessage) {
    // Sent rather than posted: the handler has finished when this returns, so a test can check the
    // requests and events straight away.
    return SendMessageA(tray->MessageWindow(), TrayCallbackMessage, 0, mouseMessage);
  }

  // Declared before the owner, so destroyed after it: a component still active at the end of a
  // test sends its Delete while the recorder is alive.
  NotifyRecorder shell;
  ui::Component owner{nullptr};
  TTrayIcon* tray = nullptr;
};

TEST_F(TrayIconTest, StartsInactiveWithAHiddenWindowAndAsksNothing) {
  EXPECT_FALSE(tray->Active());
  EXPECT_FALSE(tray->ShowDesigning());
  EXPECT_TRUE(tray->Icon()->Empty());
  EXPECT_EQ(tray->PopupMenu, nullptr);
  ASSERT_TRUE(IsWindow(tray->MessageWindow()));
  EXPECT_FALSE(IsWindowVisible(tray->MessageWindow()));
  EXPECT_TRUE(shell.requests.empty());
  // Outside design mode ShowDesigning is not even stored.
  tray->SetShowDesigning(true);
  EXPECT_FALSE(tray->ShowDesigning());
  EXPECT_TRUE(shell.requests.empty());
}

TEST_F(TrayIconTest, RecordNamesTheWindowAndThePicture) {
  ui::Icon picture;
  picture.SetHandle(LoadIconA(nullptr, IDI_APPLICATION));
  tray->SetIcon(&picture);
  tray->SetToolTip("Vantor");
  tray->SetActive(true);
  // One request although the picture and the tip were set first: changes to an inactive icon ask
  // nothing, and the Add carries them all.
  ASSERT_EQ(shell.Kinds(), Kinds{NotifyRequest::Add});
  const NotifyRecord& record = shell.requests[0].record;
  EXPECT_EQ(record.hWnd, Bits(tray->MessageWindow()));
  EXPECT_EQ(record.hIcon, Bits(tray->Icon()->Handle()));
  EXPECT_NE(record.hIcon, 0u);
  EXPECT_EQ(record.uCallbackMessage, 1025u);
}

TEST_F(TrayIconTest, IconIsACopyOfItsOwn) {
  tray->SetActive(true);
  tray->SetToolTip("tip");
  // Drops what activation and the tip asked for, so that index 0 below is the first change of
  // picture.
  shell.requests.clear();
  {
    ui::Icon picture;
    picture.SetHandle(LoadIconA(nullptr, IDI_APPLICATION));
    tray->SetIcon(&picture);
    const HICON given = tray->Icon()->Handle();
    // A new picture of the caller's leaves the component's as it was.
    picture.SetHandle(LoadIconA(nullptr, IDI_WARNING));
    EXPECT_EQ(tray->Icon()->Handle(), given);
    EXPECT_NE(picture.Handle(), given);
  }
  // The caller's object is gone; the component's picture is still whole.
  HICON own = tray->Icon()->Handle();
  // GetIconInfo fails for a destroyed icon, which makes it a test that the handle is still good.
  // The two bitmaps it creates belong to the caller and have to be deleted here.
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(own, &info));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  tray->SetIcon(tray->Icon());  // its own object: nothing
  tray->SetIcon(nullptr);
  // Three calls are behind these two requests: the picture set in the block above and the null
  // one. Null empties the component's picture and sends a zero icon handle.
  ASSERT_EQ(shell.Kinds(), (Kinds{NotifyRequest::Modify, NotifyRequest::Modify}));
  EXPECT_EQ(shell.requests[0].record.hIcon, Bits(own));
  EXPECT_EQ(shell.requests[1].record.hIcon, 0u);
  EXPECT_TRUE(tray->Icon()->Empty());
}

TEST_F(TrayIconTest, RefreshPostedAtAnEmptyTipArrivesThroughTheLoop) {
  tray->SetActive(true);
  ASSERT_EQ(shell.Kinds(), Kinds{NotifyRequest::Add});
  tray->SetToolTip(std::string(70, 'v'));  // what loading a form writes after Active
  ui::Application::Instance().ProcessMessages();
  // The first Modify comes from SetToolTip at once, the second from the refresh that activation
  // posted while the tip was empty and that only the message loop delivers.
  ASSERT_EQ(shell.Kinds(), (Kinds{NotifyRequest::Add, NotifyRequest::Modify, NotifyRequest::Modify}));
  // The late refresh carries the tip as it is on arrival, not the empty one it was posted at. Of
  // the 70 characters 62 are kept, in the record and in the property alike.
  EXPECT_EQ(shell.Tip(2), std::string(62, 'v'));
  EXPECT_EQ(tray->ToolTip(), std::string(62, 'v'));
}

TEST_F(TrayIconTest, MouseReportsRaiseTheirEvents) {
  std::vector<std::string> raised;
  tray->OnClick = [&](ui::Object* sender) { raised.push_back(sender == tray ? "click" : "click from elsewhere"); };
  tray->OnDblClick = [&](ui::Object* sender) { raised.push_back(sender == tray ? "double" : "double from elsewhere"); };
  // A double click as the shell reports it, between moves and other buttons.
  for (UINT report : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN,
                      WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK})
    EXPECT_EQ(Report(report), 0) << report;
  // Clicks are raised on button up, so a double click gives up, double, up: "click", "double",
  // "click". The other reports raise nothing.
  EXPECT_EQ(raised, (std::vector<std::string>{"click", "double", "click"}));
  EXPECT_TRUE(shell.requests.empty());
}

TEST_F(TrayIconTest, ClickHandlerMaySwitchTheIconOff) {
  tray->SetActive(true);
  // The handler changes the component from inside its own event. The second click still raises it,
  // but switching off an inactive icon asks nothing, hence a single Delete.
  tray->OnClick = [this](ui::Object*) { tray->SetActive(false); };
  Report(WM_LBUTTONUP);
  Report(WM_LBUTTONUP);
  EXPECT_EQ(shell.Kinds(), (Kinds{NotifyRequest::Add, NotifyRequest::Delete}));
}

TEST_F(TrayIconTest, RightClickWithNothingSetLeavesWaitingMessagesAndForeground) {
  HWND front = GetForegroundWindow();
  const UINT marker = WM_APP + 7;
  // A thread message belongs to no window, so any loop that ran during the report would take it
  // out and lose it. Finding it afterwards shows that none ran.
  PostThreadMessageA(GetCurrentThreadId(), marker, 0, 0);
  Report(WM_RBUTTONUP);
  MSG waiting;
  EXPECT_TRUE(PeekMessageA(&waiting, nullptr, marker, marker, PM_REMOVE)) << "waiting messages were handled";
  EXPECT_EQ(GetForegroundWindow(), front);
  EXPECT_TRUE(shell.requests.empty());
}

TEST_F(TrayIconTest, RightClickWithoutMenuRaisesTheEventAtTheCursor) {
  // The report carries only the mouse message and no position, so the event's coordinates have to
  // come from the cursor.
  ASSERT_TRUE(SetCursorPos(321, 234));
  std::vector<std::string> raised;
  tray->OnRightClick = [&](ui::Object* sender, ui::MouseButton button, unsigned shift, int x, int y) {
    EXPECT_EQ(sender, tray);
    EXPECT_EQ(button, ui::MouseButton::Right);
    EXPECT_EQ(shift, 0u);
    raised.push_back(std::to_string(x) + "," + std::to_string(y));
  };
  Report(WM_RBUTTONUP);
  EXPECT_EQ(raised, std::vector<std::string>{"321,234"});
}

TEST_F(TrayIconTest, RightClickShowsTheMenuThenRaisesTheEventAtThePlaceFirstRead) {
  ui::PopupMenu menu(nullptr);
  std::vector<std::string> happened;
  menu.AddItem("One")->OnClick = [&](ui::Object*) { happened.push_back("One"); };
  menu.AddItem("-");
  menu.AddItem("Two")->OnClick = [&](ui::Object*) { happened.push_back("Two"); };
  tray->PopupMenu = &menu;
  tray->OnRightClick = [&](ui::Object*, ui::MouseButton, unsigned, int x, int y) {
    happened.push_back(std::to_string(x) + "," + std::to_string(y));
  };
  const UINT marker = WM_APP + 8;
  PostThreadMessageA(GetCurrentThreadId(), marker, 0, 0);
  ASSERT_TRUE(SetCursorPos(200, 150));
  {
    // Down twice passes the separator; the cursor moves while the menu is open.
    MenuAnswerer answer({VK_DOWN, VK_DOWN, VK_RETURN}, GetCurrentProcessId(), {POINT{400, 300}});
    // Does not return until the menu has closed, so the answerer has to be running before it.
    Report(WM_RBUTTONUP);
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(answer.Items(), (std::vector<std::string>{"One", "-", "Two"}));
  }
  // The chosen item's handler runs before OnRightClick. The place is still 200,150 although the
  // cursor went to 400,300 with the menu open, so it was read before that.
  EXPECT_EQ(happened, (std::vector<std::string>{"Two", "200,150"}));
  MSG waiting;
  // The opposite of the case with nothing set: here the marker must be gone, because the queue is
  // emptied before the menu opens.
  EXPECT_FALSE(PeekMessageA(&waiting, nullptr, marker, marker, PM_REMOVE)) << "waiting messages come first";
  // Windows finishes the switch to the hidden owner only when a message for
  // it follows the menu, or the next menu may close at once; Wine closes
  // either way, so what is checked is that one waits after the menu.
  bool followed = false;
  while (PeekMessageA(&waiting, tray->MessageWindow(), 0, 0, PM_REMOVE)) followed |= waiting.message == WM_NULL;
  EXPECT_TRUE(followed);
  // The menu is a local and goes before the fixture's component does, which must not be left
  // pointing at it.
  tray->PopupMenu = nullptr;
}

TEST_F(TrayIconTest, OtherMessagesGetTheDefaultAnswer) {
  SetWindowTextA(tray->MessageWindow(), "abc");
  // Only the default window procedure knows the text set above, so the length 3 shows that the
  // message was passed on to it.
  EXPECT_EQ(SendMessageA(tray->MessageWindow(), WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(TrayIconTest, RestartedShellGetsAnActiveIconAgain) {
  // The same name gives the same number throughout the session, so this is the message a restarted
  // shell broadcasts.
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  tray->SetToolTip("Vantor");
  SendMessageA(tray->MessageWindow(), taskbarCreated, 0, 0);
  EXPECT_TRUE(shell.requests.empty());
  tray->SetActive(true);
  SendMessageA(tray->MessageWindow(), taskbarCreated, 0, 0);
  ASSERT_EQ(shell.Kinds(), (Kinds{NotifyRequest::Add, NotifyRequest::Add}));
  // The icon is added again with the same record, byte for byte, tip included.
  EXPECT_EQ(shell.requests[1].bytes, shell.requests[0].bytes);
}

TEST_F(TrayIconTest, DestroyingRemovesOnlyAShownIcon) {
  // Kept beforehand, as the component cannot be asked for its window once deleted.
  HWND window = tray->MessageWindow();
  delete tray;
  EXPECT_TRUE(shell.requests.empty());
  EXPECT_FALSE(IsWindow(window));

  tray = new TTrayIcon(&owner);
  tray->SetShell(shell);
  tray->SetActive(true);
  window = tray->MessageWindow();
  delete tray;
  EXPECT_EQ(shell.Kinds(), (Kinds{NotifyRequest::Add, NotifyRequest::Delete}));
  // The removal names the same window as the component had, though that window is gone by the time
  // of the check.
  EXPECT_EQ(shell.requests[1].record.hWnd, Bits(window));
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
