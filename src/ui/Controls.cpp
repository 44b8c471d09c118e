/*
 * Wraps native Win32 windows as C++ controls: labels, buttons, edits, lists, and containers that
 * lay out their children. A property on the window leads from a handle back to its object, and
 * notifications take that path: the parent container receives WM_COMMAND or WM_NOTIFY, looks up
 * the sender and passes the message to its HandleCommand or HandleNotify, which raises the event.
 * SetBounds and Container::Realign both move a control through the virtual PlaceWindow, so a
 * control made of several windows can place them together. Text, bounds, visibility and check
 * marks are read back from the windows. A constructor calls CreateHandle before it uses handle_,
 * and the parent's window has to exist by then.
 */
#include "ui/Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/WindowClasses.h"

namespace ui {
namespace {

// The property's value is stored and read as a Control*. Code that sets it from a derived pointer
// has to convert to Control* first, because the value passes through an untyped handle.
const char kControlProperty[] = "Vantor.Control";

// Fonts are shared by every control that asks for the same one and live
// until the program ends.
class FontCache {
 public:
  ~FontCache() {
    for (auto& entry : fonts_) DeleteObject(entry.second);
  }
  // Looks the font up by a key made of all four fields, so a bold Arial of height 12 becomes
  // "Arial|12|b-". The caller borrows the handle and must not delete it, since other controls may
  // be using the same one.
  HFONT Get(const FontSpec& wanted) {
    std::string key = wanted.name + '|' + std::to_string(wanted.height) + '|' + (wanted.bold ? 'b' : '-') +
                      (wanted.underline ? 'u' : '-');
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    // A negative height asks the system for the character height; a positive one would mean the
    // cell height, which includes internal leading.
    HFONT font = CreateFontA(-wanted.height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE, wanted.underline, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, wanted.name.c_str());
    fonts_[key] = font;
    return font;
  }

 private:
  std::map<std::string, HFONT> fonts_;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

// Gives child windows distinct ids, the first being 1001. Notifications are matched to controls by
// window handle, not by these ids.
int NextControlId() {
  static int id = 1000;
  return ++id;
}

// Reads a window's whole text. The buffer has one extra place for the terminating null, and the
// result is cut to the number of characters really copied, as the reported length may be larger
// than the text.
std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

}  // namespace

// ---- Control ----

Control::Control(Component* owner, Control* parent) : Component(owner), parent_(parent) {}

// Owned components go first, while this control's window still exists. The window property is
// removed before DestroyWindow, so that messages sent during destruction no longer find an object
// that is being taken apart.
Control::~Control() {
  DestroyComponents();
  // When the parent is itself inside this destructor, its Container part is already gone and the
  // cast gives null, so the destroyed children_ list is not touched.
  if (auto* container = dynamic_cast<Container*>(parent_)) {
    auto& siblings = container->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Destroying a parent window destroys its child windows too, so a handle kept here may already
  // be dead; IsWindow tells the two cases apart.
  if (handle_ && IsWindow(handle_)) {
    RemovePropA(handle_, kControlProperty);
    DestroyWindow(handle_);
  }
  handle_ = nullptr;
}

Control* Control::FromHandle(HWND window) {
  return window ? static_cast<Control*>(GetPropA(window, kControlProperty)) : nullptr;
}

// May be called for more than one window of the same control. SpinEdit does so for its arrows and
// RadioGroup for its items, and their notifications then lead to the one object.
void Control::Attach(HWND window) { SetPropA(window, kControlProperty, this); }

// Makes the native window, ties it to this object and enters the control in its parent's child
// list, whose order decides how aligned strips are cut. The window starts with no size and gets
// its bounds later. Throws when the window cannot be created, before the parent's list has been
// changed.
void Control::CreateHandle(const char* windowClass, DWORD style, DWORD exStyle, const std::string& text) {
  HWND parentWindow = parent_ ? parent_->Handle() : nullptr;
  if (parentWindow) style |= WS_CHILD | WS_CLIPSIBLINGS;
  // For a child window the menu argument carries the control id; without a parent window there is
  // no menu and no id.
  HMENU id = parentWindow ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())) : nullptr;
  // The creation parameter is this as a Control*. Container::WindowProc casts it back through the
  // same type during WM_NCCREATE, so the type passed here must stay Control*.
  handle_ = CreateWindowExA(exStyle, windowClass, text.c_str(), style, 0, 0, 0, 0, parentWindow, id,
                            Application::Instance().ModuleInstance(), this);
  if (!handle_) throw std::runtime_error(std::string("Cannot create a window of class ") + windowClass);
  Attach(handle_);
  if (parentWindow) {
    // Children take their parent's font until they are given one.
    SendMessageA(handle_, WM_SETFONT, SendMessageA(parentWindow, WM_GETFONT, 0, 0), FALSE);
    if (auto* container = dynamic_cast<Container*>(parent_)) container->children_.push_back(this);
  }
}

Control* Control::TopLevel() {
  Control* control = this;
  while (control->parent_) control = control->parent_;
  return control;
}

// GetWindowRect answers in screen coordinates, so the rectangle is mapped into the parent's client
// area. Without a parent the result stays a screen position.
int Control::Left() const {
  RECT r;
  GetWindowRect(handle_, &r);
  if (parent_) MapWindowPoints(nullptr, parent_->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r.left;
}

int Control::Top() const {
  RECT r;
  GetWindowRect(handle_, &r);
  if (parent_) MapWindowPoints(nullptr, parent_->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r.top;
}

int Control::Width() const {
  RECT r;
  GetWindowRect(handle_, &r);
  return r.right - r.left;
}

int Control::Height() const {
  RECT r;
  GetWindowRect(handle_, &r);
  return r.bottom - r.top;
}

// The single place where the basic control moves its window. Negative sizes become zero, and
// stacking order and activation are left as they were. Controls with further windows or dependent
// layout override this.
void Control::PlaceWindow(int left, int top, int width, int height) {
  SetWindowPos(handle_, nullptr, left, top, std::max(width, 0), std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

// An aligned control is placed twice: first as asked, then by the parent's Realign. A
// bottom-aligned child thus keeps only the height given here, and a right-aligned one only the
// width.
void Control::SetBounds(int left, int top, int width, int height) {
  PlaceWindow(left, top, width, height);
  auto* container = dynamic_cast<Container*>(parent_);
  if (container && align_ != Align::None) container->Realign();
}

// Reads the control's own style bit rather than IsWindowVisible, which also looks at the
// ancestors. A child of a hidden parent still counts as visible, so its layout can be worked out
// before the parent is shown.
bool Control::Visible() const { return (GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE) != 0; }

// SW_SHOWNA shows the window without activating it. Realign skips hidden children, so hiding an
// aligned control gives its strip to the others and showing it takes the strip back.
void Control::SetVisible(bool visible) {
  ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  auto* container = dynamic_cast<Container*>(parent_);
  if (container && align_ != Align::None) container->Realign();
}

bool Control::Enabled() const { return IsWindowEnabled(handle_) != FALSE; }
void Control::SetEnabled(bool enabled) { EnableWindow(handle_, enabled); }

std::string Control::Caption() const { return WindowText(CaptionWindow()); }
void Control::SetCaption(const std::string& caption) { SetWindowTextA(CaptionWindow(), caption.c_str()); }

// The handle comes from the shared cache, and WM_SETFONT does not hand over ownership. For a plain
// container this changes its own font; children that already exist keep the one they took at
// creation.
void Control::SetFont(const FontSpec& font) {
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Get(font)), TRUE);
}

void Control::SetAlign(Align align) {
  align_ = align;
  if (auto* container = dynamic_cast<Container*>(parent_)) container->Realign();
}

// The text is stored even when it is not to be shown. A tool tip is registered only if the topmost
// control is a Form, because the form supplies the tool tip window.
void Control::SetHint(const std::string& hint, bool show) {
  hint_ = hint;
  if (!show) return;
  auto* form = dynamic_cast<Form*>(TopLevel());
  if (!form) return;
  TOOLINFOA tool{};
  // The V2 size leaves out the structure's last field, which older versions of the common controls
  // do not accept.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // The tool is identified by its window handle, and subclassing lets the tool tip window watch
  // that window's mouse messages itself, with no relaying from the message loop.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = form->Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(handle_);
  tool.lpszText = const_cast<char*>(hint_.c_str());
  SendMessageA(form->Tooltips(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Control::SetFocus() { ::SetFocus(handle_); }

void Control::BringToFront() { SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

void Control::Click() {
  if (OnClick) OnClick(this);
}

bool Control::HandleCommand(HWND, WORD) { return false; }
bool Control::HandleNotify(NMHDR*, LRESULT&) { return false; }

// ---- Container ----

RECT Container::AlignRect() const {
  RECT r;
  GetClientRect(handle_, &r);
  return r;
}

// Cuts strips for bottom and right children off the free rectangle, then gives the remainder to
// the client children. In a 200 by 100 area, a bottom child of height 20 gets the full width at
// top 80; a right child of width 50 made after it gets left 150 and height 80; the client child is
// left with 150 by 80. Made in the other order, the right child would be 100 high and the bottom
// one 150 wide.
void Container::Realign() {
  // Placing a child can lead back here through size messages or SetBounds, and the flag ends such
  // a nested call at once.
  if (aligning_ || !handle_) return;
  aligning_ = true;
  RECT r = AlignRect();
  // Edges first, each child taking its strip in creation order; the client child gets the rest.
  for (Control* child : children_) {
    if (!child->Visible()) continue;
    if (child->align_ == Align::Bottom) {
      int height = child->Height();
      child->PlaceWindow(r.left, r.bottom - height, r.right - r.left, height);
      r.bottom -= height;
    } else if (child->align_ == Align::Right) {
      int width = child->Width();
      child->PlaceWindow(r.right - width, r.top, width, r.bottom - r.top);
      r.right -= width;
    }
  }
  // A second pass is needed because a client child may have been created before an edge child,
  // when the remaining space was not yet known. Several client children would all get the same
  // rectangle.
  for (Control* child : children_) {
    if (child->Visible() && child->align_ == Align::Client)
      child->PlaceWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  aligning_ = false;
}

// Passes child notifications back to the control they concern and handles size, font and colour
// messages. A false return sends the message on to the default procedure, even where work has
// already been done, as for WM_SIZE.
bool Container::ContainerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // lParam is the window of the sending control. It is zero for menu and accelerator commands,
      // so the lookup gives null and the message goes on unhandled.
      if (Control* source = FromHandle(reinterpret_cast<HWND>(lParam))) {
        result = 0;
        return source->HandleCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      }
      return false;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (Control* source = FromHandle(header->hwndFrom)) {
        // Zero is the answer unless the control sets another; SpinEdit, for one, returns 1 to
        // refuse the arrows' own movement.
        result = 0;
        return source->HandleNotify(header, result);
      }
      return false;
    }
    case WM_SIZE:
      Realign();
      result = 0;
      return false;  // the window may do more with it
    case WM_SETFONT:
      // The default procedure stores no font for a window class of our own, so it is kept here.
      // WM_GETFONT hands it back to new children, which inherit it, and to the painting code. The
      // container does not own the handle.
      font_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(handle_, nullptr, TRUE);
      result = 0;
      return true;
    case WM_GETFONT:
      result = reinterpret_cast<LRESULT>(font_);
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The default procedure goes first because it sets the standard colours and returns the
      // background brush. The child's own text colour is set afterwards, or it would be
      // overwritten.
      result = DefWindowProcA(handle_, msg, wParam, lParam);
      Control* child = FromHandle(reinterpret_cast<HWND>(lParam));
      if (child && child->FontColor() != CLR_INVALID) SetTextColor(reinterpret_cast<HDC>(wParam), child->FontColor());
      return true;
    }
    default:
      return false;
  }
}

LRESULT Container::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ContainerMessage(msg, wParam, lParam, result)) return result;
  return DefWindowProcA(handle_, msg, wParam, lParam);
}

// The window procedure that connects a native container window to its object. Messages that arrive
// before WM_NCCREATE, or after the property has been removed, find no object and get the default
// treatment.
LRESULT CALLBACK Container::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<Container*>(static_cast<Control*>(create->lpCreateParams));
    // CreateWindowExA has not returned yet, but creation messages are already arriving. Setting
    // the handle and the property here lets their handlers use handle_ before CreateHandle assigns
    // it.
    self->handle_ = window;
    SetPropA(window, kControlProperty, static_cast<Control*>(self));
  }
  auto* self = dynamic_cast<Container*>(FromHandle(window));
  if (!self) return DefWindowProcA(window, msg, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  // If HandleMessage does not run to its end inside Guarded, handled stays false and the default
  // procedure answers instead.
  Guarded([&] {
    result = self->HandleMessage(msg, wParam, lParam);
    handled = true;
  });
  if (!handled) result = DefWindowProcA(window, msg, wParam, lParam);
  // WM_NCDESTROY is the last message a window gets. Clearing the handle here keeps the object from
  // using a window that was destroyed along with its parent.
  if (msg == WM_NCDESTROY) {
    RemovePropA(window, kControlProperty);
    self->handle_ = nullptr;
  }
  return result;
}

// ---- Panel ----

Panel::Panel(Component* owner, Control* parent) : Container(owner, parent) {
  // WS_EX_CONTROLPARENT lets keyboard navigation reach the controls inside the panel, and
  // WS_CLIPCHILDREN keeps the panel's painting off them.
  CreateHandle(kPanelClass, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, "");
}

void Panel::SetBevels(Bevel outer, Bevel inner) {
  outer_ = outer;
  inner_ = inner;
  InvalidateRect(handle_, nullptr, TRUE);
  // The bevels narrow the area returned by AlignRect, so aligned children have to be placed again.
  Realign();
}

void Panel::SetSingleBorder(bool single) {
  LONG style = GetWindowLongA(handle_, GWL_STYLE);
  SetWindowLongA(handle_, GWL_STYLE, single ? (style | WS_BORDER) : (style & ~WS_BORDER));
  // Windows caches the frame, and a changed border style takes effect only after SWP_FRAMECHANGED
  // makes it recalculate the frame. The other flags leave place, size and order alone.
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
}

// Each bevel present takes one pixel per side: a raised outer bevel with no inner one gives 1,
// both together give 2. Paint moves inward by the same amount per bevel, and the two must agree or
// children would cover the edges.
int Panel::BevelWidth() const { return (outer_ != Bevel::None ? 1 : 0) + (inner_ != Bevel::None ? 1 : 0); }

RECT Panel::AlignRect() const {
  RECT r = Container::AlignRect();
  InflateRect(&r, -BevelWidth(), -BevelWidth());
  return r;
}

// Draws the outer bevel, then the inner one a pixel further in, then the caption centred in what
// is left. BeginPaint and EndPaint are needed even with nothing to draw, since they validate the
// area and stop further WM_PAINT messages.
void Panel::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(handle_, &ps);
  RECT r;
  GetClientRect(handle_, &r);
  for (Bevel bevel : {outer_, inner_}) {
    if (bevel == Bevel::None) continue;
    DrawEdge(dc, &r, bevel == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -1, -1);
  }
  std::string text = Caption();
  if (!text.empty()) {
    // The font belongs to the cache or the system, so the device context's previous font is put
    // back before painting ends.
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
  // The cast to short keeps the sign. While the mouse is captured the pointer can be left of or
  // above the panel: a low word of 65531 then means -5. These values have meaning only in the
  // mouse cases below.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const unsigned shift = static_cast<unsigned>(wParam);
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETTEXT: {
      // The default procedure stores the text that Caption reads, but it does not redraw what
      // Paint drew, hence the invalidation.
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
      // The capture is released before OnMouseUp runs, and only when this panel still holds it, so
      // that another window's capture is not dropped.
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

// ---- Label, Button, CheckBox, Edit ----

Label::Label(Component* owner, Control* parent) : Control(owner, parent) {
  // Without SS_NOTIFY a static control sends no STN_CLICKED, and OnClick would not be raised by
  // the mouse.
  CreateHandle("STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0, "");
}

bool Label::HandleCommand(HWND, WORD code) {
  if (code != STN_CLICKED) return false;
  Click();
  return true;
}

Button::Button(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, "");
}

void Button::SetDefault(bool isDefault) {
  SendMessageA(handle_, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// The handler runs before the modal result is passed to the form. modalResult_ is read after it,
// so a change made by the handler takes effect on the same click.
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

CheckBox::CheckBox(Component* owner, Control* parent) : Control(owner, parent) {
  // An automatic check box changes its mark before it sends BN_CLICKED, so an OnClick handler sees
  // the new state in Checked. Calling Click from code raises the event without changing the mark.
  CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, "");
}

bool CheckBox::Checked() const { return SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// BM_SETCHECK sends no BN_CLICKED, so setting the mark from code does not raise OnClick.
void CheckBox::SetChecked(bool checked) {
  SendMessageA(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBox::HandleCommand(HWND, WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

Edit::Edit(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle("EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "");
}

// The limit applies to what the user enters; text set from code may be longer.
void Edit::SetMaxLength(int length) { SendMessageA(handle_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0); }

bool Edit::HandleCommand(HWND, WORD code) {
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange(this);
  return true;
}

// ---- SpinEdit ----

SpinEdit::SpinEdit(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle("EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "0");
  arrows_ = CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ARROWKEYS, 0, 0, 0,
                            0, parent->Handle(), nullptr, Application::Instance().ModuleInstance(), nullptr);
  // Attached as well, so that the parent finds this control when the arrows send UDN_DELTAPOS.
  Attach(arrows_);
  SendMessageA(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle_), 0);
  // The arrows never move on their own: each press is turned into a new text here.
  SendMessageA(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(-1000), 1000);
  SendMessageA(arrows_, UDM_SETPOS32, 0, 0);
}

// Divides the width between the two windows. With 80 pixels and a scroll bar width of 17, the edit
// gets 63 and the arrows start at left + 63. If the width is below that of a scroll bar, the
// arrows take all of it and the edit gets none.
void SpinEdit::PlaceWindow(int left, int top, int width, int height) {
  int arrowWidth = std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(width, 0));
  Control::PlaceWindow(left, top, width - arrowWidth, height);
  SetWindowPos(arrows_, nullptr, left + width - arrowWidth, top, arrowWidth, std::max(height, 0),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Strips spaces at both ends and accepts only a complete decimal number: " 12 " gives 12, while
// "12a", empty text and numbers outside the range of int give 0.
int SpinEdit::Value() const {
  std::string text = Caption();
  size_t first = text.find_first_not_of(' ');
  size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return 0;
  text = text.substr(first, last - first + 1);
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

void SpinEdit::SetValue(int value) { SetCaption(std::to_string(value)); }

// Only stores the limits. The current text is checked against them when the edit loses focus or an
// arrow is pressed. The minimum must not exceed the maximum, as std::clamp requires.
void SpinEdit::SetLimits(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void SpinEdit::SetMaxLength(int length) { SendMessageA(handle_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0); }

bool SpinEdit::HandleCommand(HWND, WORD code) {
  if (code == EN_CHANGE) {
    if (OnChange) OnChange(this);
    return true;
  }
  // Typing is left free, and the text is put in order on leaving. With limits 1 to 10, "25"
  // becomes "10", and "007" becomes "7" because the text differs from the plain form of its value.
  // A rewrite goes through the edit and so raises OnChange again.
  if (code == EN_KILLFOCUS) {
    int value = Value();
    int limited = std::clamp(value, minimum_, maximum_);
    if (limited != value || Caption() != std::to_string(value)) SetValue(limited);
    return true;
  }
  return false;
}

bool SpinEdit::HandleNotify(NMHDR* header, LRESULT& result) {
  if (header->hwndFrom != arrows_ || header->code != UDN_DELTAPOS) return false;
  auto* change = reinterpret_cast<NMUPDOWN*>(header);
  // Calculated in long long, so that a step near the end of the int range cannot overflow before
  // it is limited. With value 8, a delta of 1, an increment of 5 and a maximum of 10, the sum 13
  // becomes 10.
  long long next = static_cast<long long>(Value()) + static_cast<long long>(change->iDelta) * increment_;
  SetValue(static_cast<int>(std::clamp<long long>(next, minimum_, maximum_)));
  // A nonzero answer refuses the change of position, which keeps the arrows at 0.
  result = 1;
  return true;
}

// ---- RadioGroup ----

RadioGroup::RadioGroup(Component* owner, Control* parent) : Container(owner, parent) {
  // Not clipping its children: the items draw only their mark and text, over the
  // background the group has painted.
  CreateHandle(kGroupClass, WS_VISIBLE, WS_EX_CONTROLPARENT, "");
  // The frame is a separate group box that draws the border and the caption, which is why
  // CaptionWindow returns it. It is not attached to the control, as it has no clicks to report.
  frame_ = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0, handle_,
                           nullptr, Application::Instance().ModuleInstance(), nullptr);
  SendMessageA(frame_, WM_SETFONT, SendMessageA(handle_, WM_GETFONT, 0, 0), FALSE);
}

HWND RadioGroup::CaptionWindow() const { return frame_; }

// Replaces all the items and leaves none chosen. The new windows are attached to the group, which
// is also their parent, so their clicks arrive at this object's own HandleCommand.
void RadioGroup::SetItems(const std::vector<std::string>& items) {
  for (HWND item : items_) DestroyWindow(item);
  items_.clear();
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(handle_, WM_GETFONT, 0, 0));
  for (size_t i = 0; i < items.size(); ++i) {
    // Only the first item starts a group and takes a tab stop, so the arrow keys move among the
    // items. BS_RADIOBUTTON does not check itself; SetItemIndex sets the marks, which keeps them
    // in step with itemIndex_.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_RADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    HWND item = CreateWindowExA(0, "BUTTON", items[i].c_str(), style, 0, 0, 0, 0, handle_, nullptr,
                                Application::Instance().ModuleInstance(), nullptr);
    SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Attach(item);
    items_.push_back(item);
  }
  itemIndex_ = -1;
  LayoutItems();
}

void RadioGroup::SetColumns(int columns) {
  columns_ = std::max(columns, 1);
  LayoutItems();
}

void RadioGroup::PlaceWindow(int left, int top, int width, int height) {
  // The window must have its new size first, because LayoutItems reads the client area.
  Control::PlaceWindow(left, top, width, height);
  LayoutItems();
}

// The frame and the items are windows with fonts of their own and need the message too. The layout
// follows because the top margin depends on the font's height.
void RadioGroup::SetFont(const FontSpec& font) {
  Control::SetFont(font);
  HFONT handle = reinterpret_cast<HFONT>(SendMessageA(handle_, WM_GETFONT, 0, 0));
  SendMessageA(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
  for (HWND item : items_) SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
  LayoutItems();
}

void RadioGroup::LayoutItems() {
  RECT client;
  GetClientRect(handle_, &client);
  SetWindowPos(frame_, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  if (items_.empty()) return;
  // The caption's height is taken off the top; items fill the columns top to bottom.
  HDC dc = GetDC(handle_);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(handle_, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(handle_, dc);
  const int count = static_cast<int>(items_.size());
  // Division rounded up: five items in two columns give three per column, so item 3 goes to column
  // 1, row 0. With a client width of 210 each column is 100 wide, and the columns start at 8 and
  // 108.
  const int perColumn = (count + columns_ - 1) / columns_;
  const int top = metrics.tmHeight;
  const int columnWidth = std::max(static_cast<int>(client.right - 10) / columns_, 0);
  const int rowHeight = std::max(static_cast<int>(client.bottom - top - 2) / std::max(perColumn, 1), 0);
  for (int i = 0; i < count; ++i) {
    int column = i / perColumn;
    int row = i % perColumn;
    // HWND_TOP lifts the items above the frame, which covers the whole client area.
    SetWindowPos(items_[i], HWND_TOP, 8 + column * columnWidth, top + row * rowHeight, columnWidth - 2, rowHeight,
                 SWP_NOACTIVATE);
  }
}

// An index out of range counts as -1 and clears all the marks. OnClick is not raised here; that is
// left to ClickItem.
void RadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  itemIndex_ = index;
  for (int i = 0; i < Count(); ++i) SendMessageA(items_[i], BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioGroup::ClickItem(int index) {
  // A click on the item already chosen does nothing, so OnClick means a real change. The index is
  // set before the event, and the handler reads the new one.
  if (index == itemIndex_ || index < 0 || index >= Count()) return;
  SetItemIndex(index);
  Click();
}

bool RadioGroup::HandleCommand(HWND source, WORD code) {
  if (code != BN_CLICKED) return false;
  // All the items lead to the same object, so the source window is what tells which one was
  // clicked.
  auto found = std::find(items_.begin(), items_.end(), source);
  if (found == items_.end()) return false;
  ClickItem(static_cast<int>(found - items_.begin()));
  return true;
}

// ---- ListView ----

ListView::ListView(Component* owner, Control* parent) : Control(owner, parent) {
  CreateHandle(WC_LISTVIEWA, WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
               "");
  SendMessageA(handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

ListView::~ListView() {
  // The window goes first, so that its last notifications still find the rows' records.
  if (handle_ && IsWindow(handle_)) {
    RemovePropA(handle_, kControlProperty);
    DestroyWindow(handle_);
  }
  // With the handle cleared, the base destructor skips its own window step.
  handle_ = nullptr;
  for (RowRecord* record : records_) delete record;
}

// Appends a column. A negative width asks for one of the list view's automatic widths: the column
// is inserted at 50 pixels and then resized by a separate message. One such column is remembered,
// the latest, and fitted again whenever the list is placed.
void ListView::AddColumn(const std::string& caption, int width, ColumnAlign alignment) {
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = alignment == ColumnAlign::Right    ? LVCFMT_RIGHT
               : alignment == ColumnAlign::Center ? LVCFMT_CENTER
                                                  : LVCFMT_LEFT;
  column.cx = width < 0 ? 50 : width;
  column.pszText = const_cast<char*>(caption.c_str());
  int position = Header_GetItemCount(ListView_GetHeader(handle_));
  SendMessageA(handle_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&column));
  if (width < 0) {
    fittedColumn_ = position;
    fittedWidth_ = width;
    SendMessageA(handle_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(position), MAKELPARAM(width, 0));
  }
}

void ListView::PlaceWindow(int left, int top, int width, int height) {
  Control::PlaceWindow(left, top, width, height);
  // An automatic width follows the list's own width.
  if (fittedColumn_ >= 0)
    SendMessageA(handle_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(fittedColumn_), MAKELPARAM(fittedWidth_, 0));
}

ListColumn ListView::Column(int position) const {
  LVCOLUMNA column{};
  column.mask = LVCF_FMT;
  SendMessageA(handle_, LVM_GETCOLUMNA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&column));
  // The format can carry other bits besides the alignment, and the mask removes them before the
  // comparison.
  int format = column.fmt & LVCFMT_JUSTIFYMASK;
  return {position, format == LVCFMT_RIGHT    ? ColumnAlign::Right
                    : format == LVCFMT_CENTER ? ColumnAlign::Center
                                              : ColumnAlign::Left};
}

int ListView::Count() const { return static_cast<int>(SendMessageA(handle_, LVM_GETITEMCOUNT, 0, 0)); }

// Appends an empty row whose lParam points to a record of its own, which holds its data and
// sub-item count and moves with the row when the list is sorted. If the insertion fails the record
// is freed and an empty ListItem is returned. A ListItem holds the row's index, so after a sort it
// may stand for a different row.
ListItem ListView::Add() {
  auto record = std::make_unique<RowRecord>();
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = Count();
  item.pszText = const_cast<char*>("");
  item.lParam = reinterpret_cast<LPARAM>(record.get());
  int index = static_cast<int>(SendMessageA(handle_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (index < 0) return ListItem();
  records_.push_back(record.release());
  return ListItem(this, index);
}

void ListView::Clear() {
  // The rows go before their records, because each row's lParam points to one.
  SendMessageA(handle_, LVM_DELETEALLITEMS, 0, 0);
  for (RowRecord* record : records_) delete record;
  records_.clear();
}

int ListView::SelectedCount() const { return static_cast<int>(SendMessageA(handle_, LVM_GETSELECTEDCOUNT, 0, 0)); }

ListItem ListView::Selected() {
  int index = static_cast<int>(SendMessageA(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return index < 0 ? ListItem() : ListItem(this, index);
}

ListItem ListView::FindCaption(const std::string& caption) {
  LVFINDINFOA find{};
  find.flags = LVFI_STRING;
  find.psz = caption.c_str();
  int index =
      static_cast<int>(SendMessageA(handle_, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  return index < 0 ? ListItem() : ListItem(this, index);
}

// Gives the record behind a row, or null if the list has no row at that index. Callers have to
// test for null.
ListView::RowRecord* ListView::Record(int index) const {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  if (!SendMessageA(handle_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<RowRecord*>(item.lParam);
}

// The list view passes the rows' lParam values, not their indexes, so the comparison gets the
// positions stored in the records by SortRows. If it does not finish inside Guarded, the result
// stays 0 and the rows count as equal.
int CALLBACK ListView::SortCallback(LPARAM first, LPARAM second, LPARAM self) {
  auto* view = reinterpret_cast<ListView*>(self);
  int result = 0;
  Guarded([&] {
    result = (*view->sortCompare_)(reinterpret_cast<RowRecord*>(first)->sortPosition,
                                   reinterpret_cast<RowRecord*>(second)->sortPosition);
  });
  return result;
}

void ListView::SortRows(const std::function<int(int, int)>& compare) {
  const int count = Count();
  // Positions from before the sort are noted first, since indexes shift while rows are moved. The
  // comparison thus refers to the old order throughout.
  for (int i = 0; i < count; ++i)
    if (RowRecord* record = Record(i)) record->sortPosition = i;
  // Only a pointer to the caller's function is kept. That is enough because SendMessageA returns
  // after the sort is complete, and the pointer is cleared then.
  sortCompare_ = &compare;
  SendMessageA(handle_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&SortCallback));
  sortCompare_ = nullptr;
}

bool ListView::HandleNotify(NMHDR* header, LRESULT& result) {
  result = 0;
  if (header->code == LVN_ITEMCHANGED) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // A negative index means the change concerns all rows at once, which a single ListItem cannot
    // express.
    if (change->iItem < 0 || !OnChange) return true;
    // One notification raises at most one event; if several bits are set, state comes before text
    // and text before image.
    if (change->uChanged & LVIF_STATE)
      OnChange(this, ListItem(this, change->iItem), ItemChange::State);
    else if (change->uChanged & LVIF_TEXT)
      OnChange(this, ListItem(this, change->iItem), ItemChange::Text);
    else if (change->uChanged & LVIF_IMAGE)
      OnChange(this, ListItem(this, change->iItem), ItemChange::Image);
    return true;
  }
  if (header->code == LVN_COLUMNCLICK) {
    auto* click = reinterpret_cast<NMLISTVIEW*>(header);
    if (OnColumnClick) OnColumnClick(this, Column(click->iSubItem));
    return true;
  }
  return false;
}

// ---- ListItem ----

std::string ListItem::Caption() const { return SubItem(-1); }

void ListItem::SetCaption(const std::string& caption) {
  LVITEMA item{};
  item.iSubItem = 0;
  item.pszText = const_cast<char*>(caption.c_str());
  SendMessageA(view_->Handle(), LVM_SETITEMTEXTA, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item));
}

uint32_t ListItem::Data() const {
  auto* record = view_->Record(index_);
  return record ? record->data : 0;
}

void ListItem::SetData(uint32_t data) {
  if (auto* record = view_->Record(index_)) record->data = data;
}

int ListItem::SubItemCount() const {
  auto* record = view_->Record(index_);
  return record ? record->subItems : 0;
}

// Position 0 is the first column after the caption. A position beyond those added with AddSubItem
// gives an empty string.
std::string ListItem::SubItem(int position) const {
  if (position >= SubItemCount()) return std::string();
  std::string text(256, '\0');
  for (;;) {
    LVITEMA item{};
    item.iSubItem = position + 1;
    item.pszText = &text[0];
    item.cchTextMax = static_cast<int>(text.size());
    int length = static_cast<int>(
        SendMessageA(view_->Handle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item)));
    // The message returns the number of characters copied and does not say whether the text was
    // cut. A result of 255 in a buffer of 256 may be incomplete, so the buffer is doubled to 512
    // and the text read again.
    if (length < static_cast<int>(text.size()) - 1) {
      text.resize(static_cast<size_t>(std::max(length, 0)));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// Fills the next free column: with two sub-items present, the text goes to column 3, as column 0
// is the caption. The count in the record is what SubItem checks, so it has to grow with each
// addition.
void ListItem::AddSubItem(const std::string& text) {
  auto* record = view_->Record(index_);
  if (!record) return;
  LVITEMA item{};
  item.iSubItem = record->subItems + 1;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(view_->Handle(), LVM_SETITEMTEXTA, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item));
  ++record->subItems;
}

bool ListItem::Selected() const {
  return (SendMessageA(view_->Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index_), LVIS_SELECTED) &
          LVIS_SELECTED) != 0;
}

void ListItem::SetSelected(bool selected) {
  LVITEMA item{};
  // The mask confines the change to the selection bit, leaving the row's focus and other states as
  // they are.
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendMessageA(view_->Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index_), reinterpret_cast<LPARAM>(&item));
}

}  // namespace ui
