#include "ui/Label.h"

#include <string>

namespace ui {

Label::Label(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle("STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0, "");
}

// WS_EX_TRANSPARENT: the system neither clips the label out of its
// siblings and parent nor paints it before the windows beneath it.
void Label::SetTransparent(bool transparent) {
  LONG exStyle = GetWindowLongA(handle_, GWL_EXSTYLE);
  SetWindowLongA(handle_, GWL_EXSTYLE, transparent ? (exStyle | WS_EX_TRANSPARENT) : (exStyle & ~WS_EX_TRANSPARENT));
  InvalidateRect(handle_, nullptr, TRUE);
}

bool Label::Transparent() const { return (GetWindowLongA(handle_, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0; }

void Label::FitWidthToText() {
  HDC dc = GetDC(handle_);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(handle_, WM_GETFONT, 0, 0)));
  std::string text = Caption();
  RECT bounds{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(handle_, dc);
  if (bounds.right > Width()) SetWidth(bounds.right);
}

void Label::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool Label::HandleCommand(HWND, WORD code) {
  if (code == STN_CLICKED) {
    Click();
    return true;
  }
  if (code == STN_DBLCLK) {
    DblClick();
    return true;
  }
  return false;
}

HBRUSH Label::ControlColors(HDC dc, HBRUSH background) {
  background = Control::ControlColors(dc, background);
  if (!Transparent()) return background;
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

}  // namespace ui
