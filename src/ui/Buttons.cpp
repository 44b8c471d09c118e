#include "ui/Buttons.h"

#include <string>
#include <utility>

#include "platform/LiveObjects.h"
#include "ui/Forms.h"

namespace ui {

Button::Button(Component* owner, Control* parent, const Initial& initial)
    : Button(owner, parent, BS_PUSHBUTTON, initial) {}

Button::Button(Component* owner, Control* parent, DWORD style, const Initial& initial) : Control(owner, parent) {
  CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | style, 0, initial);
}

void Button::ShowAsDefault(bool isDefault) {
  SendMessageA(handle_, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

Button::~Button() {
  if (auto* form = dynamic_cast<Form*>(TopLevel())) form->ForgetButton(this);
}

void Button::Click() {
  Control::Click();
  // Read after the handler has run, so OnClick can still set or clear the result the form gets;
  // the button must still exist when the handler returns.
  if (modalResult_ != mrNone)
    if (auto* form = dynamic_cast<Form*>(TopLevel())) form->SetModalResult(modalResult_);
}

bool Button::HandleCommand(HWND, WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

BitBtn::BitBtn(Component* owner, Control* parent) : Button(owner, parent, BS_OWNERDRAW, {}) {}

namespace {

void DeleteGlyph(HBITMAP glyph) {
  if (glyph && DeleteObject(glyph)) CountReleased(LiveObject::Bitmap);
}

}  // namespace

BitBtn::~BitBtn() { DeleteGlyph(glyph_); }

void BitBtn::SetGlyph(HBITMAP glyph) {
  // Setting the same handle again must neither delete the bitmap in use nor count it twice.
  if (glyph != glyph_) {
    DeleteGlyph(glyph_);
    if (glyph) CountCreated(LiveObject::Bitmap);
  }
  glyph_ = glyph;
  InvalidateRect(handle_, nullptr, TRUE);
}

void BitBtn::SetScaledGlyph(GlyphPainter paint) {
  paintGlyph_ = std::move(paint);
  SetGlyph(paintGlyph_ ? paintGlyph_(Dpi()) : nullptr);
}

void BitBtn::ChangeScale(int oldDpi, int newDpi) {
  Button::ChangeScale(oldDpi, newDpi);
  if (paintGlyph_) SetGlyph(paintGlyph_(newDpi));
}

void BitBtn::ShowAsDefault(bool isDefault) {
  default_ = isDefault;
  InvalidateRect(handle_, nullptr, TRUE);
}

bool BitBtn::HandleDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  if (default_ || (item.itemState & ODS_FOCUS)) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  if (pushed) OffsetRect(&r, 1, 1);

  const std::string text = Caption();
  SIZE textSize{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &textSize);
  BITMAP picture{};
  if (glyph_) GetObjectA(glyph_, sizeof(picture), &picture);
  const int gap = glyph_ && !text.empty() ? Scaled(4) : 0;
  int x = (r.left + r.right - (picture.bmWidth + gap + textSize.cx)) / 2;
  if (glyph_)
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(glyph_), 0, x, (r.top + r.bottom - picture.bmHeight) / 2,
               picture.bmWidth, picture.bmHeight, DST_BITMAP | (disabled ? DSS_DISABLED : DSS_NORMAL));
  x += picture.bmWidth + gap;
  RECT textArea{x, r.top, r.right, r.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textArea, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(dc, &focus);
  }
  return true;
}

namespace {

int TextWidth(HDC dc, const std::string& text) {
  RECT bounds{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_SINGLELINE);
  return bounds.right;
}

}  // namespace

int MarkedButtonWidth(HDC dc, const std::string& caption) {
  // The mark is 13 pixels at 96 DPI; the system leaves half a digit's width
  // before the caption, and the focus rectangle a pixel on either side.
  const int mark = MulDiv(13, GetDeviceCaps(dc, LOGPIXELSX), 96);
  // With a 6-pixel "0" and a 50-pixel caption at 96 DPI this is 13 + 3 + 50 + 2 = 68.
  return mark + TextWidth(dc, "0") / 2 + TextWidth(dc, caption) + 2;
}

int MarkedButtonWidth(HWND button, const std::string& caption) {
  HDC dc = GetDC(button);
  // A width of 0 makes FitWidthToText leave the box as it is.
  if (!dc) return 0;
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)));
  const int width = MarkedButtonWidth(dc, caption);
  SelectObject(dc, previous);
  ReleaseDC(button, dc);
  return width;
}

CheckBox::CheckBox(Component* owner, Control* parent, const Initial& initial) : Control(owner, parent) {
  CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, initial);
}

bool CheckBox::Checked() const { return SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void CheckBox::SetChecked(bool checked) {
  SendMessageA(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::FitWidthToText() { WidenToText(); }

int CheckBox::PixelsForText() const { return MarkedButtonWidth(handle_, Caption()); }

bool CheckBox::HandleCommand(HWND, WORD code) {
  if (code != BN_CLICKED) return false;
  // The automatic style has already switched the mark, so OnClick sees the new state in Checked().
  Click();
  return true;
}

}  // namespace ui
