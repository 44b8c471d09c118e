// The main window going to the notification area and back. In-process, a
// recorder stands in for the shell; the end-to-end runs at the bottom use
// Wine's own shell, which may show nothing, so they look at the windows only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "common/RunningVantor.h"
#include "logic/tray/TrayFakes.h"
#include "tray/MenuAnswerer.h"
#include "ui/Application.h"

namespace {

using Kinds = std::vector<NotifyRequest>;
const NotifyRequest Add = NotifyRequest::Add;
const NotifyRequest Delete = NotifyRequest::Delete;

class MinimiseToTrayTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Instance().CreateForm(form);
    ASSERT_EQ(ui::Application::Instance().MainForm(), form);
    form->Tray->SetShell(shell);
    // Whether the taskbar entry is there at the moment of each request.
    shell.probe = [this] { return std::string(IsWindowVisible(form->Handle()) ? "entry" : "no entry"); };
    form->Show();
    ui::Application::Instance().ProcessMessages();
  }
  void TearDown() override {
    delete form;
    // A closed main window ends the run: take its quit message back out.
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  void Minimise() { SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }
  bool InTray() const { return IsIconic(form->Handle()) && !IsWindowVisible(form->Handle()); }
  bool Normal() const { return !IsIconic(form->Handle()) && IsWindowVisible(form->Handle()); }
  LRESULT Report(UINT mouseMessage) {
    return SendMessageA(form->Tray->MessageWindow(), TrayCallbackMessage, 0, mouseMessage);
  }

  NotifyRecorder shell;
  TForm1* form = nullptr;
};

TEST_F(MinimiseToTrayTest, TrayIsSetUpAsTheMainWindowStoresIt) {
  EXPECT_FALSE(form->Tray->Active());
  EXPECT_EQ(form->Tray->ToolTip(), "Vantor");
  EXPECT_EQ(form->Tray->PopupMenu, form->TrayMenu);
  EXPECT_FALSE(form->Tray->OnDblClick);
  EXPECT_FALSE(form->Tray->OnRightClick);
  // Its picture is a copy of the program's main icon.
  ASSERT_TRUE(LoadIconA(GetModuleHandleA(nullptr), "MAINICON"));
  EXPECT_FALSE(form->Tray->Icon()->Empty());
  EXPECT_NE(form->Tray->Icon()->Handle(), LoadIconA(GetModuleHandleA(nullptr), "MAINICON"));
  EXPECT_TRUE(shell.requests.empty());
  EXPECT_TRUE(Normal());
}

TEST_F(MinimiseToTrayTest, MinimisingAddsTheIconThenHidesTheTaskbarEntry) {
  Minimise();
  ASSERT_EQ(shell.Kinds(), Kinds{Add});
  EXPECT_EQ(shell.requests[0].note, "entry");
  EXPECT_TRUE(InTray());
  EXPECT_EQ(shell.Tip(0), "Vantor");
  EXPECT_EQ(shell.requests[0].record.hIcon,
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(form->Tray->Icon()->Handle())));

  // Minimised again, as the application or a second report would: still one icon.
  ui::Application::Instance().Minimize();
  SendMessageA(form->Handle(), WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(shell.Kinds(), Kinds{Add});
  EXPECT_TRUE(InTray());
}

TEST_F(MinimiseToTrayTest, RestoreReportRemovesTheIconThenShowsTheTaskbarEntry) {
  Minimise();
  SendMessageA(form->Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100));
  ASSERT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
  EXPECT_EQ(shell.requests[1].note, "no entry");
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  // While not in the tray a restore report asks nothing of the shell.
  SendMessageA(form->Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100));
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
}

TEST_F(MinimiseToTrayTest, ClickOnTheIconOrShowBringsTheWindowBack) {
  const struct {
    const char* way;
    std::function<void()> show;
  } ways[] = {
      {"left click on the icon", [this] { Report(WM_LBUTTONUP); }},
      {"menuShowClick", [this] { form->menuShowClick(form->menuShow); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    shell.requests.clear();
    way.show();  // not minimised: nothing happens
    EXPECT_TRUE(shell.requests.empty());
    EXPECT_TRUE(Normal());

    Minimise();
    way.show();
    EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
    EXPECT_TRUE(Normal());
    EXPECT_FALSE(form->Tray->Active());
  }
}

TEST_F(MinimiseToTrayTest, RestOfADoubleClickFindsNoIconToActOn) {
  Minimise();
  for (UINT report : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) Report(report);
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
  EXPECT_TRUE(Normal());
}

TEST_F(MinimiseToTrayTest, WindowMaximisedBeforeComesBackMaximisedWithoutTheIcon) {
  ShowWindow(form->Handle(), SW_MAXIMIZE);
  Minimise();
  Report(WM_LBUTTONUP);
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
  EXPECT_TRUE(IsZoomed(form->Handle()));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(MinimiseToTrayTest, MenuShowsShowCloseAndShowRestores) {
  Minimise();
  MenuAnswerer answer({VK_DOWN, VK_RETURN});
  Report(WM_RBUTTONUP);
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(answer.Items(), (std::vector<std::string>{"Show", "-", "Close"}));
  EXPECT_EQ(answer.DefaultItem(), 0);
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
  EXPECT_TRUE(Normal());
}

TEST_F(MinimiseToTrayTest, CloseInTheMenuEndsTheProgramAndTheIconGoesWithIt) {
  Minimise();
  HWND window = form->Handle();
  {
    MenuAnswerer answer({VK_DOWN, VK_DOWN, VK_RETURN});
    Report(WM_RBUTTONUP);
    EXPECT_TRUE(answer.Answered());
  }
  EXPECT_FALSE(IsWindow(window));
  MSG quit;
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the run goes on";
  EXPECT_EQ(shell.Kinds(), Kinds{Add});
  // What the end of the run does once the loop has stopped.
  delete form;
  form = nullptr;
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Delete}));
}

TEST_F(MinimiseToTrayTest, RestartedShellGetsTheIconBackOnlyWhileInTheTray) {
  const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
  SendMessageA(form->Tray->MessageWindow(), taskbarCreated, 0, 0);
  EXPECT_TRUE(shell.requests.empty());
  Minimise();
  SendMessageA(form->Tray->MessageWindow(), taskbarCreated, 0, 0);
  EXPECT_EQ(shell.Kinds(), (Kinds{Add, Add}));
  Report(WM_LBUTTONUP);
  EXPECT_TRUE(Normal());
}

bool InTheTray(HWND window) { return IsIconic(window) && !IsWindowVisible(window); }
bool Shown(HWND window) { return !IsIconic(window) && IsWindowVisible(window); }

TEST(MinimisedStartTest, LandsInTheTrayAndAClickBringsItBackForGood) {
  RunningVantor vantor(SW_SHOWMINIMIZED);
  ASSERT_TRUE(vantor.MainWindowBecomes(InTheTray));
  HWND tray = vantor.TrayWindow();
  ASSERT_TRUE(tray);
  PostMessageA(tray, TrayCallbackMessage, 0, WM_LBUTTONUP);
  ASSERT_TRUE(vantor.MainWindowBecomes(Shown));
  // Each later activation used to send it straight back.
  Sleep(500);
  HWND window = TargetProcess::FindTitledWindow(vantor.Pid(), "Vantor");
  EXPECT_TRUE(Shown(window));

  // And Close in the icon's menu ends it.
  ShowWindow(window, SW_MINIMIZE);
  ASSERT_TRUE(vantor.MainWindowBecomes(InTheTray));
  MenuAnswerer answer({VK_DOWN, VK_DOWN, VK_RETURN}, vantor.Pid());
  PostMessageA(tray, TrayCallbackMessage, 0, WM_RBUTTONUP);
  EXPECT_TRUE(vantor.Ended(10000));
}

}  // namespace
