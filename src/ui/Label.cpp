#include "ui/Label.h"

namespace ui {

Label::Label(Component* owner, Control* parent, const Initial& initial) : Control(owner, parent) {
  // A static control sends click codes only with SS_NOTIFY; HandleCommand depends on it.
  CreateHandle("STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0, initial);
}

// WS_EX_TRANSPARENT: the system neither clips the label out of its
// siblings and parent nor paints it before the windows beneath it.
void Label::SetTransparent(bool transparent) {
  LONG exStyle = GetWindowLongA(handle_, GWL_EXSTYLE);
  SetWindowLongA(handle_, GWL_EXSTYLE, transparent ? (exStyle | WS_EX_TRANSPARENT) : (exStyle & ~WS_EX_TRANSPARENT));
  InvalidateRect(handle_, nullptr, TRUE);
}

bool Label::Transparent() const { return (GetWindowLongA(handle_, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0; }

SIZE CaptionExtent(HWND window, const std::string& caption) {
  HDC dc = GetDC(window);
  if (!dc) return SIZE{0, 0};
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, 0, 0};
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return SIZE{bounds.right, bounds.bottom};
}

void Label::FitWidthToText() { WidenToText(); }

int Label::PixelsForText() const { return CaptionExtent(handle_, Caption()).cx; }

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
  // Both are needed: the text mode keeps letters from filling their cells, the hollow brush leaves
  // the background unpainted.
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

}  // namespace ui
