#include "ui/Panel.h"

#include <string>

#include "ui/WindowClasses.h"

namespace ui {

Panel::Panel(Component* owner, Control* parent, const Initial& initial) : Container(owner, parent) {
  CreateHandle(kPanelClass, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, initial);
}

void Panel::SetBevels(Bevel outer, Bevel inner) {
  outer_ = outer;
  inner_ = inner;
  InvalidateRect(handle_, nullptr, TRUE);
  Realign();
}

void Panel::SetSingleBorder(bool single) {
  LONG style = GetWindowLongA(handle_, GWL_STYLE);
  SetWindowLongA(handle_, GWL_STYLE, single ? (style | WS_BORDER) : (style & ~WS_BORDER));
  // A changed border style shows only once the frame is recalculated, which SWP_FRAMECHANGED
  // forces; the other flags keep position, size, stacking and activation as they were.
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

// One pixel for each bevel present, matching the inset Paint makes after each edge: Raised outside
// and None inside give 1, two bevels give 2.
int Panel::BevelWidth() const { return (outer_ != Bevel::None ? 1 : 0) + (inner_ != Bevel::None ? 1 : 0); }

RECT Panel::AlignRect() const {
  RECT r = Container::AlignRect();
  InflateRect(&r, -BevelWidth(), -BevelWidth());
  return r;
}

void Panel::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle_, &ps);
  RECT r;
  GetClientRect(handle_, &r);
  // The outer edge comes first; each edge shrinks the rectangle, so the inner one nests within it
  // and the caption gets what remains.
  for (Bevel bevel : {outer_, inner_}) {
    if (bevel == Bevel::None) continue;
    DrawEdge(dc, &r, bevel == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -1, -1);
  }
  std::string text = Caption();
  if (!text.empty()) {
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(handle_, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, FontColor() != CLR_INVALID ? FontColor() : GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, previous);
  }
  EndPaint(handle_, &ps);
}

LRESULT Panel::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The mouse's place in design units, as every place the panel's owner sees.
  const int x = Unscaled(static_cast<short>(LOWORD(lParam)));
  const int y = Unscaled(static_cast<short>(HIWORD(lParam)));
  const unsigned shift = static_cast<unsigned>(wParam);
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcA(handle_, msg, wParam, lParam);
      InvalidateRect(handle_, nullptr, TRUE);
      return result;
    }
    case WM_SETCURSOR:
      if (splitCursor_ && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // The panel keeps the mouse until the button is released, wherever the pointer goes.
      SetCapture(handle_);
      MouseButton button = msg == WM_LBUTTONDOWN   ? MouseButton::Left
                           : msg == WM_RBUTTONDOWN ? MouseButton::Right
                                                   : MouseButton::Middle;
      if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      if (GetCapture() == handle_) ReleaseCapture();
      MouseButton button = msg == WM_LBUTTONUP   ? MouseButton::Left
                           : msg == WM_RBUTTONUP ? MouseButton::Right
                                                 : MouseButton::Middle;
      if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(this, shift, x, y);
      return 0;
    default:
      break;
  }
  return Container::HandleMessage(msg, wParam, lParam);
}

}  // namespace ui
