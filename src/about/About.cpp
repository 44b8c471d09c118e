#include "about/About.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

// Written by the build.
#include <VantorVersion.h>

namespace {

// LinkFor's number goes to ShellExecuteA unconverted, so a mismatch has to stop the build.
static_assert(kShowNormal == SW_SHOW && kShowNotActivated == SW_SHOWNA, "the links' show commands");

const COLORREF kOlive = RGB(128, 128, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const ui::FontSpec kDialogFont{"MS Sans Serif", 11};
const ui::FontSpec kVersionFont{"MS Sans Serif", 19, true};
const ui::FontSpec kLinkFont{"MS Sans Serif", 11, true};
const ui::FontSpec kTitleFont{"Arial", 48, true};

class ShellExecuteShell : public Shell {
 public:
  void Open(const ShellRequest& request) override {
    // The result is deliberately not examined: the shell reports its own failures.
    ShellExecuteA(nullptr, "open", request.file.c_str(), "", "", request.showCommand);
  }
};

// A 32 x 32 picture in colours of the 16-colour palette: a yellow V on navy,
// drawn at the pixels a screen of `dpi` has for it.
HICON DrawAboutIcon(int dpi) {
  const int design = 32, size = MulDiv(design, dpi, 96);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP color = CreateCompatibleBitmap(screen, size, size);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  ReleaseDC(nullptr, screen);
  HICON icon = nullptr;
  if (dc && color && mask) {
    HGDIOBJ previous = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, size, size, BLACKNESS);  // every pixel opaque
    SelectObject(dc, color);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, design, design, nullptr);
    SetViewportExtEx(dc, size, size, nullptr);
    HBRUSH navy = CreateSolidBrush(RGB(0, 0, 128));
    RECT all{0, 0, design, design};
    FillRect(dc, &all, navy);
    DeleteObject(navy);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HPEN outline = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    HGDIOBJ oldBrush = SelectObject(dc, yellow);
    HGDIOBJ oldPen = SelectObject(dc, outline);
    const POINT v[] = {{4, 4}, {11, 4}, {16, 21}, {21, 4}, {28, 4}, {19, 28}, {13, 28}};
    Polygon(dc, v, static_cast<int>(sizeof(v) / sizeof(v[0])));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(outline);
    DeleteObject(yellow);
    SelectObject(dc, previous);
    ICONINFO info{TRUE, 0, 0, mask, color};
    icon = CreateIconIndirect(&info);
  }
  if (dc) DeleteDC(dc);
  if (color) DeleteObject(color);
  if (mask) DeleteObject(mask);
  return icon;
}

}  // namespace

Shell& TAbout::ProgramShell() {
  // Made at the first call and kept to the end of the program, so the reference stays valid for a
  // form that holds it in shell_.
  static ShellExecuteShell shell;
  return shell;
}

TAbout::TAbout(ui::Component* owner, Shell& shell) : ui::Form(owner, ui::BorderStyle::Dialog), shell_(shell) {
  SetName("About");
  SetCaption("About Quintrel Task");
  SetFont(kDialogFont);
  SetClientSize(309, 194);
  SetCentered(true);
  SetStayOnTop(true);
  SetKeysClose(true);
  if (HICON icon = DrawAboutIcon(Dpi())) SetIcon(icon);

  Panel1 = new ui::Panel(this, this);
  Panel1->SetName("Panel1");
  Panel1->SetBounds(4, 4, 301, 181);
  Panel1->SetBevels(ui::Bevel::Lowered, ui::Bevel::Raised);

  // In painting order: each label is drawn over the ones made before it.
  lVersion = AddLabel("lVersion", 133, 4, 135, 24, "Version", kVersionFont, kOlive);
  lVersion->SetTransparent(true);
  Label8 = AddLabel("Label8", 76, 84, 160, 13, kWebAddress, kLinkFont, kBlue);
  Label6 = AddLabel("Label6", 83, 100, 128, 13, kMailAddress, kLinkFont, kBlue);
  Label3 = AddLabel("Label3", 49, 26, 181, 56, "Vantor", kTitleFont, kBlack);
  Label3->SetTransparent(true);
  // The blue title over its black copy, 4 pixels left and 1 up: the copy shows as its shadow.
  Label1 = AddLabel("Label1", 45, 25, 181, 56, "Vantor", kTitleFont, kBlue);
  Label1->SetTransparent(true);

  // The platform has no drag pointer; the hand says "link" as well.
  HCURSOR link = LoadCursor(nullptr, IDC_HAND);
  auto open = [this](ui::Object* sender) { Label8DblClick(sender); };
  for (ui::Label* label : {Label8, Label6, Label1}) {
    label->SetCursor(link);
    label->OnDblClick = open;
  }
  OnShow = [this](ui::Object* sender) { FormShow(sender); };
  OnClose = [this](ui::Object* sender, ui::CloseAction& action) { FormClose(sender, action); };
}

ui::Label* TAbout::AddLabel(const char* name, int left, int top, int width, int height, const std::string& text,
                            const ui::FontSpec& font, COLORREF color) {
  auto* label = new ui::Label(this, Panel1);
  label->SetName(name);
  label->SetBounds(left, top, width, height);
  label->SetFont(font);
  label->SetFontColor(color);
  label->SetCaption(text);
  label->BringToFront();
  return label;
}

void TAbout::FormShow(ui::Object*) { lVersion->SetCaption(std::string("Version ") + VANTOR_VERSION); }

void TAbout::FormClose(ui::Object*, ui::CloseAction& action) { action = ui::CloseAction::Free; }

void TAbout::Label8DblClick(ui::Object* sender) {
  auto* label = dynamic_cast<ui::Label*>(sender);
  // Another kind of sender has no label name to look up, so nothing is opened.
  if (!label) return;
  shell_.Open(LinkFor(label->Name()));
}

void AboutBox::Show() {
  // Destroyed as soon as the loop returns, also when an error ends it.
  auto about = std::make_unique<TAbout>(nullptr);
  about->ShowModal();
}
