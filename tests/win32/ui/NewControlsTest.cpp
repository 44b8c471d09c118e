// The controls that dialogs need: list boxes, picture buttons, memos, label
// double clicks and transparency, the open-file dialog, and the spin edit's arrows.
#include <windows.h>
#include <shellapi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Dialogs.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Edits.h"
#include "ui/FileDialogs.h"
#include <commctrl.h>
#include <stdexcept>
#include "ui/Forms.h"

namespace {

// Drives the ui controls through real Win32 windows and compares what the wrappers report with
// what the system holds. The fixture gives each test a fresh 400 by 300 form, already shown, and
// the tests build their controls on it. Input is delivered with SendMessage, which returns only
// after the window procedure has run, so handlers have fired and state has settled by the next
// check. The tests after the fixture's own run the open-file dialog and the shell functions with a
// DialogAnswerer in place, as no user is there to close a dialog.
class DialogControlsTest : public ::testing::Test {
 protected:
  DialogControlsTest() {
    form.SetBounds(0, 0, 400, 300);
    form.Show();
  }
  // A click of the left button at a point of the window, as the mouse gives it.
  static void ClickAt(HWND window, int x, int y) {
    // The coordinates are relative to the client area of the window. Both halves are needed, as a
    // click is reported only once the button comes up again.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  ui::Form form{nullptr};
};

TEST_F(DialogControlsTest, SingleSelectionListBox) {
  auto* list = new ui::ListBox(&form, &form);
  list->SetBounds(6, 8, 200, 113);
  list->SetItemHeight(13);
  EXPECT_EQ(list->ItemHeight(), 13);
  for (const char* line : {"KILL * * * * * a", "RUN 0 * 8 30 * * b", "#LOG * * * * * c"}) list->Add(line);
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Item(1), "RUN 0 * 8 30 * * b");
  EXPECT_EQ(list->ItemIndex(), -1);

  std::vector<int> clicked;
  list->OnClick = [&](ui::Object*) { clicked.push_back(list->ItemIndex()); };
  // With rows 13 high, y = 19 falls in the second row (13 to 25), which is index 1.
  ClickAt(list->Handle(), 10, 13 + 6);  // the second row
  EXPECT_EQ(clicked, std::vector<int>{1}) << "the user's click is reported";
  list->SetItemIndex(2);
  EXPECT_EQ(clicked.size(), 1u) << "the program's own choice is not";
  list->SetSelected(0, true);
  EXPECT_FALSE(list->Selected(2)) << "one item at a time";

  // A Win32 list box has no message that replaces a string. Deleting a line and inserting another
  // drops its selection, so the index is checked again after the text.
  list->SetItem(0, "SHOW * * * * * d");
  EXPECT_EQ(list->Item(0), "SHOW * * * * * d");
  EXPECT_EQ(list->ItemIndex(), 0) << "a replaced line stays selected";
  list->Delete(0);
  EXPECT_EQ(list->Count(), 2);
  list->SetItemIndex(-1);
  EXPECT_EQ(list->ItemIndex(), -1);
  // Two items are left after the deletion, so index 5 is past the end and has to throw rather than
  // be ignored.
  EXPECT_THROW(list->SetItem(5, "x"), std::out_of_range);
}

TEST_F(DialogControlsTest, MultipleSelectionListBoxInColumns) {
  auto* months = new ui::ListBox(&form, &form, ui::ListSelection::Multiple, 3);
  months->SetBounds(316, 181, 31, 84);
  months->SetItemHeight(13);
  for (int month = 1; month <= 12; ++month) months->Add(std::to_string(month));
  const LONG style = GetWindowLongA(months->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & LBS_MULTIPLESEL);
  EXPECT_TRUE(style & LBS_MULTICOLUMN);

  RECT first, second;
  SendMessageA(months->Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageA(months->Handle(), LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&second));
  RECT client;
  GetClientRect(months->Handle(), &client);
  // The client rectangle starts at 0, so its right edge is its width. The division drops the
  // remainder: a width of 27 or 28 gives columns of 9.
  EXPECT_EQ(first.right - first.left, client.right / 3) << "three columns share the width";

  std::vector<int> picked = {2, 3, 4};
  for (int k : picked) months->SetSelected(k, true);
  // Taking 3 out of {2, 3, 4} must leave its neighbours selected, so the loop below collects {2,
  // 4}.
  months->SetSelected(3, false);
  std::vector<int> selected;
  for (int k = 0; k < months->Count(); ++k)
    if (months->Selected(k)) selected.push_back(k);
  EXPECT_EQ(selected, (std::vector<int>{2, 4}));

  auto* days = new ui::ListBox(&form, &form, ui::ListSelection::Multiple);
  days->SetBounds(200, 168, 66, 97);
  days->SetItemHeight(13);
  for (const char* day : {"Sunday", "Monday", "Tuesday"}) days->Add(day);
  ClickAt(days->Handle(), 5, 6);
  ClickAt(days->Handle(), 5, 13 + 6);
  EXPECT_TRUE(days->Selected(0) && days->Selected(1)) << "a click adds to the selection";
  // A list with LBS_MULTIPLESEL toggles the clicked row without Ctrl. Row 0 has now been hit twice
  // and is off, row 1 once and is on.
  ClickAt(days->Handle(), 5, 6);
  EXPECT_FALSE(days->Selected(0)) << "and a second click takes the item out";
  EXPECT_TRUE(days->Selected(1));
}

TEST_F(DialogControlsTest, PictureButtonMemoAndLabel) {
  auto* button = new ui::BitBtn(&form, &form);
  button->SetCaption("&Browse ...");
  HDC screen = GetDC(nullptr);
  HBITMAP glyph = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  button->SetGlyph(glyph);
  EXPECT_EQ(button->Glyph(), glyph);
  button->SetBounds(10, 10, 80, 25);
  // It draws itself, picture and caption, and keeps the default frame its form gives it.
  EXPECT_EQ(GetWindowLongA(button->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  form.SetDefaultButton(button);
  EXPECT_EQ(GetWindowLongA(button->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  UpdateWindow(form.Handle());
  HDC painted = GetDC(button->Handle());
  EXPECT_EQ(GetPixel(painted, 0, 12), RGB(0, 0, 0)) << "the default button's black frame";
  ReleaseDC(button->Handle(), painted);
  int clicks = 0;
  button->OnClick = [&](ui::Object*) { ++clicks; };
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);

  auto* memo = new ui::Memo(&form, &form);
  memo->SetBounds(0, 0, 200, 80);
  EXPECT_TRUE(GetWindowLongA(memo->Handle(), GWL_STYLE) & ES_MULTILINE);
  memo->SetText("first\r\nsecond\r\n");
  EXPECT_EQ(SendMessageA(memo->Handle(), EM_GETLINECOUNT, 0, 0), 3);
  memo->SelectAll();
  memo->CopyToClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  std::string copied = data ? static_cast<const char*>(GlobalLock(data)) : "";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, "first\r\nsecond\r\n");
  // A line wider than the box shows broken in several, unless the box scrolls sideways.
  auto* unwrapped = new ui::Memo(&form, &form, ui::LineWrap::None);
  unwrapped->SetBounds(0, 100, 200, 80);
  const std::string wide(200, 'w');
  for (ui::Memo* box : {memo, unwrapped}) EXPECT_TRUE(box->SetText(wide));
  EXPECT_GT(SendMessageA(memo->Handle(), EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(unwrapped->Handle(), EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_TRUE(unwrapped->Text() == wide);

  auto* label = new ui::Label(&form, &form);
  label->SetBounds(10, 200, 100, 20);
  label->SetCaption("www.vantor.example");
  std::vector<std::string> events;
  label->OnClick = [&](ui::Object*) { events.push_back("click"); };
  label->OnDblClick = [&](ui::Object*) { events.push_back("double"); };
  ClickAt(label->Handle(), 5, 5);
  EXPECT_EQ(events, std::vector<std::string>{"click"}) << "a single click is no double click";
  SendMessageA(label->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(events, (std::vector<std::string>{"click", "double"}));

  EXPECT_FALSE(label->Transparent());
  label->SetTransparent(true);
  EXPECT_TRUE(label->Transparent());
  HDC dc = GetDC(label->Handle());
  LRESULT brush = SendMessageA(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(label->Handle()));
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH)) << "no background is painted";
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  ReleaseDC(label->Handle(), dc);
}

TEST_F(DialogControlsTest, LabelCursorIsShownOverIt) {
  auto* label = new ui::Label(&form, &form);
  label->SetBounds(10, 10, 100, 20);
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  label->SetCursor(hand);
  // The low word says where the pointer is, the high word which mouse message caused the question.
  // TRUE means the cursor has been set and ends further processing.
  EXPECT_EQ(SendMessageA(label->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label->Handle()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  EXPECT_EQ(GetCursor(), hand);
}

TEST_F(DialogControlsTest, TheSpinEditsArrowsGoWithIt) {
  auto* spin = new ui::SpinEdit(&form, &form);
  // FindWindowExA looks only at direct children, so the arrows are a child of the form and not of
  // the edit. Destroying the edit's window alone would leave them behind, hence the IsWindow check
  // after the delete.
  HWND arrows = FindWindowExA(form.Handle(), nullptr, UPDOWN_CLASSA, nullptr);
  ASSERT_TRUE(arrows);
  EXPECT_EQ(ui::Control::FromHandle(arrows), spin) << "the arrows speak for the spin edit";
  delete spin;
  EXPECT_FALSE(IsWindow(arrows));
}

TEST_F(DialogControlsTest, AWindowOfNobodysIsNoControl) {
  // Made with the bare API, this window has no control object behind it, and FromHandle must
  // answer null.
  HWND plain = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, form.Handle(), nullptr, nullptr, nullptr);
  ASSERT_TRUE(plain);
  EXPECT_EQ(ui::Control::FromHandle(plain), nullptr);
  EXPECT_EQ(ui::Control::FromHandle(form.Handle()), &form);
  DestroyWindow(plain);
}

TEST(OpenDialogTest, ChosenFileGivesItsFullPathAndCancelKeepsTheName) {
  char path[MAX_PATH] = {};
  ASSERT_TRUE(GetModuleFileNameA(nullptr, path, MAX_PATH));
  ui::OpenDialog dialog(nullptr);
  {
    // Execute does not return until the dialog closes, so the answerer has to exist before the
    // call. Each block ends its answerer before the next one starts.
    DialogAnswerer answerer({IDCANCEL, "", std::nullopt, 0});
    dialog.SetFileName(path);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(dialog.FileName(), path);
  }
  {
    DialogAnswerer answerer({IDOK, "", std::nullopt, 0});
    dialog.SetFileName(path);
    ASSERT_TRUE(dialog.Execute());
    // Windows file names ignore case, so the dialog may return the same path in other letters.
    EXPECT_EQ(lstrcmpiA(dialog.FileName().c_str(), path), 0) << dialog.FileName();
  }
}

}  // namespace

// The shell is bound at its first call, the common dialogs above likewise:
// each function reaches the real one, and answers as it would.
TEST(OnDemandLibrariesTest, TheShellsFunctionsAnswerAsTheRealOnes) {
  char missing[MAX_PATH] = {};
  ASSERT_TRUE(GetModuleFileNameA(nullptr, missing, MAX_PATH));
  lstrcatA(missing, ".no-such-file");
  DialogAnswerer answerer;                // the shell may say why it cannot open the file
  for (int call = 0; call < 2; ++call) {  // through the loader, then bound
    auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", missing, "", "", SW_SHOWNORMAL));
    EXPECT_GT(result, 0) << "call " << call;
    EXPECT_LE(result, 32) << "a missing file cannot be opened; call " << call;
    SHELLEXECUTEINFOA start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    start.lpVerb = "open";
    start.lpFile = missing;
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExA(&start)) << "call " << call;
    EXPECT_NE(GetLastError(), 0u) << "the reason is told; call " << call;
    EXPECT_EQ(start.hProcess, nullptr) << "call " << call;
    NOTIFYICONDATAA icon{};
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = GetDesktopWindow();
    icon.uID = 0x5EED;
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &icon)) << "no such icon; call " << call;
  }
  EXPECT_NE(GetModuleHandleA("shell32.dll"), nullptr);
}
