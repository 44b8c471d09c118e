#include "ui/Buttons.h"

#include "ui/Forms.h"

namespace ui {

Button::Button(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, "");
}

Button::~Button() {
  if (auto* form = dynamic_cast<Form*>(TopLevel())) form->ForgetButton(this);
}

void Button::Click() {
  Control::Click();
  if (modalResult_ != mrNone)
    if (auto* form = dynamic_cast<Form*>(TopLevel())) form->SetModalResult(modalResult_);
}

bool Button::HandleCommand(HWND, WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

BitBtn::BitBtn(Component* owner, Control* parent) : Button(owner, parent) {}

BitBtn::~BitBtn() {
  if (glyph_) {
    if (handle_) SendMessageA(handle_, BM_SETIMAGE, IMAGE_BITMAP, 0);
    DeleteObject(glyph_);
  }
}

void BitBtn::SetGlyph(HBITMAP glyph) {
  SendMessageA(handle_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph));
  if (glyph_ && glyph_ != glyph) DeleteObject(glyph_);
  glyph_ = glyph;
}

CheckBox::CheckBox(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, "");
}

bool CheckBox::Checked() const { return SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void CheckBox::SetChecked(bool checked) {
  SendMessageA(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBox::HandleCommand(HWND, WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

}  // namespace ui
