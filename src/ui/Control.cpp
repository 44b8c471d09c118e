#include "ui/Control.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/LiveObjects.h"
#include "platform/Win32Platform.h"
#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/LiveWindows.h"

namespace ui {
namespace {

// A height that falls between two pixels goes to the nearer, and one on a
// half to the smaller: a text half a pixel taller is wider by more than the
// scale (at 144 DPI the process list's names outgrew their column).
int ScaledFontHeight(int design, int dpi) { return (design * dpi + kDesignDpi / 2 - 1) / kDesignDpi; }

// Fonts are shared by every control that asks for the same one at the same
// DPI and live until the program ends. Each remembers the design it was
// made from, so that a change of DPI finds the same font at the new scale.
class FontCache {
 public:
  ~FontCache() {
    for (auto& entry : fonts_)
      if (entry.second && DeleteObject(entry.second)) CountReleased(LiveObject::Font);
  }
  HFONT Get(const FontSpec& wanted, int dpi) {
    std::string key = wanted.name + '|' + std::to_string(wanted.height) + '|' + (wanted.bold ? 'b' : '-') +
                      (wanted.underline ? 'u' : '-') + '|' + std::to_string(dpi);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    HFONT font = CreateFontA(-ScaledFontHeight(wanted.height, dpi), 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE,
                             wanted.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wanted.name.c_str());
    if (font) {
      CountCreated(LiveObject::Font);
      designs_[font] = wanted;
    }
    fonts_[key] = font;
    return font;
  }
  // The design of a font of the cache; null for any other font.
  const FontSpec* DesignOf(HFONT font) const {
    auto found = designs_.find(font);
    return found == designs_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, HFONT> fonts_;
  std::map<HFONT, FontSpec> designs_;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

// Design pixels a text widened to fit keeps from its parent's border and
// from the control beside it.
const int kTextGap = 2;

int NextControlId() {
  // Ids start at 1001, clear of small ones such as IDOK and IDCANCEL that dialog keyboard handling
  // uses.
  static int id = 1000;
  return ++id;
}

std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  // One byte more for the terminator; the text is then cut to what was really copied, which leaves
  // it empty if the call fails.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

}  // namespace

std::wstring WideText(const std::string& text) {
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)), L'\0');
  if (!wide.empty()) MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], static_cast<int>(wide.size()));
  return wide;
}

std::string NarrowText(const std::wstring& wide) { return ProgramCodePageText(wide); }

Control::Control(Component* owner, Control* parent) : Component(owner), parent_(parent) {}

Control::~Control() {
  DestroyComponents();
  // The container must not keep a pointer that its next Realign would follow. A parent already
  // down to its own Control destructor no longer casts to Container, so its vanished list is not
  // touched.
  if (auto* container = dynamic_cast<Container*>(parent_)) {
    auto& siblings = container->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The system destroys child windows with their parent, so this one may be gone already. The
  // pointer is cleared first: messages sent during DestroyWindow then find no object and get the
  // default handling.
  if (handle_ && IsWindow(handle_)) {
    SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
  handle_ = nullptr;
}

// Every control's windows carry it in GWLP_USERDATA. Ask only about windows
// that a control made or that report to one (the children of our containers):
// other windows may keep anything there.
Control* Control::FromHandle(HWND window) {
  return window ? reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

void Control::Attach(HWND window) { SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this)); }

void Control::CreateHandle(const char* windowClass, DWORD style, DWORD exStyle, const Initial& initial,
                           HWND ownerWindow) {
  HWND parentWindow = parent_ ? parent_->Handle() : nullptr;
  if (parentWindow) style |= WS_CHILD | WS_CLIPSIBLINGS;
  auto* container = dynamic_cast<Container*>(parent_);
  if (container && !container->children_.empty() && container->children_.back()->EndsGroupAfterIt()) style |= WS_GROUP;
  HMENU id = parentWindow ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())) : nullptr;
  // A child is placed in design units; a form computes its own frame.
  const int scale = parentWindow ? Dpi() : kDesignDpi;
  auto scaled = [scale](int design) { return MulDiv(std::max(design, 0), scale, kDesignDpi); };
  handle_ =
      CreateWindowExA(exStyle, windowClass, initial.caption.c_str(), style, MulDiv(initial.left, scale, kDesignDpi),
                      MulDiv(initial.top, scale, kDesignDpi), scaled(initial.width), scaled(initial.height),
                      parentWindow ? parentWindow : ownerWindow, id, Application::Instance().ModuleInstance(), this);
  if (!handle_) throw std::runtime_error(std::string("Cannot create a window of class ") + windowClass);
  CountWindow(handle_);
  Attach(handle_);
  HFONT font = nullptr;
  if (initial.font)
    font = Fonts().Get(*initial.font, Dpi());
  else if (parentWindow)  // children take their parent's font until they are given one
    font = reinterpret_cast<HFONT>(SendMessageA(parentWindow, WM_GETFONT, 0, 0));
  if (font) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (parentWindow && container) container->children_.push_back(this);
}

HWND Control::CreatePart(const char* windowClass, DWORD style, HWND parent, const Initial& initial) {
  HWND part = CreateWindowExA(0, windowClass, initial.caption.c_str(), WS_CHILD | style, initial.left, initial.top,
                              std::max(initial.width, 0), std::max(initial.height, 0), parent, nullptr,
                              Application::Instance().ModuleInstance(), nullptr);
  if (!part) throw std::runtime_error(std::string("Cannot create a window of class ") + windowClass);
  CountWindow(part);
  Attach(part);
  const WPARAM font = initial.font ? reinterpret_cast<WPARAM>(Fonts().Get(*initial.font, Dpi()))
                                   : static_cast<WPARAM>(SendMessageA(handle_, WM_GETFONT, 0, 0));
  SendMessageA(part, WM_SETFONT, font, FALSE);
  return part;
}

Control* Control::TopLevel() {
  Control* control = this;
  while (control->parent_) control = control->parent_;
  return control;
}

RECT Control::PixelBounds() const {
  RECT r;
  GetWindowRect(handle_, &r);
  if (parent_) MapWindowPoints(nullptr, parent_->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int Control::Left() const { return Unscaled(PixelBounds().left); }
int Control::Top() const { return Unscaled(PixelBounds().top); }

int Control::Width() const {
  RECT r;
  GetWindowRect(handle_, &r);
  return Unscaled(r.right - r.left);
}

int Control::Height() const {
  RECT r;
  GetWindowRect(handle_, &r);
  return Unscaled(r.bottom - r.top);
}

// Negative sizes count as 0, just as PlaceWindow sets them; otherwise a request for width -5 would
// never match and would move the window every time.
bool Control::PlacedAt(int left, int top, int width, int height) const {
  RECT r;
  GetWindowRect(handle_, &r);
  if (parent_) MapWindowPoints(nullptr, parent_->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r.left == left && r.top == top && r.right - r.left == std::max(width, 0) &&
         r.bottom - r.top == std::max(height, 0);
}

void Control::PlaceWindow(int left, int top, int width, int height) {
  if (PlacedAt(left, top, width, height)) return;
  SetWindowPos(handle_, nullptr, left, top, std::max(width, 0), std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetBounds(int left, int top, int width, int height) {
  SetPixelBounds(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

// One side changed in pixels, so that the others keep their pixels exactly.
void Control::SetLeft(int left) {
  const RECT r = PixelBounds();
  SetPixelBounds(Scaled(left), r.top, r.right - r.left, r.bottom - r.top);
}

void Control::SetTop(int top) {
  const RECT r = PixelBounds();
  SetPixelBounds(r.left, Scaled(top), r.right - r.left, r.bottom - r.top);
}

void Control::SetWidth(int width) {
  const RECT r = PixelBounds();
  SetPixelBounds(r.left, r.top, Scaled(width), r.bottom - r.top);
}

void Control::SetHeight(int height) {
  const RECT r = PixelBounds();
  SetPixelBounds(r.left, r.top, r.right - r.left, Scaled(height));
}

void Control::SetPixelBounds(int left, int top, int width, int height) {
  PlaceWindow(left, top, width, height);
  auto* container = dynamic_cast<Container*>(parent_);
  if (!container || align_ == Align::None) return;
  alignedExtent_ = std::max(align_ == Align::Right ? width : height, 0);
  container->Realign();
  // What the container could give is what the strip keeps.
  const RECT r = PixelBounds();
  alignedExtent_ = align_ == Align::Right ? r.right - r.left : r.bottom - r.top;
}

namespace {

void ScaleWindowFont(HWND window, int newDpi) {
  const FontSpec* design = Fonts().DesignOf(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  if (design) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Get(*design, newDpi)), TRUE);
}

BOOL CALLBACK ScaleChildFont(HWND window, LPARAM newDpi) {
  ScaleWindowFont(window, static_cast<int>(newDpi));
  return TRUE;
}

}  // namespace

void Control::ScaleFonts(int newDpi) {
  ScaleWindowFont(handle_, newDpi);
  // The parts of a control, its headers and edits; the children of a
  // container are controls that scale themselves, each in its own way.
  if (!dynamic_cast<Container*>(this)) EnumChildWindows(handle_, &ScaleChildFont, newDpi);
}

// Fonts grow faster than the scale at some sizes, so a text may need more
// than the design left it. It takes the room on its right, up to its
// parent's border or the control beside it less the gap the design keeps
// at 96 DPI, and the rest on its left, rather than run into either.
void Control::WidenToText() {
  widenedToText_ = true;
  const RECT r = PixelBounds();
  const int width = std::max(PixelsForText(), static_cast<int>(r.right - r.left));
  const int gap = Scaled(kTextGap);
  RECT inside{0, 0, 0, 0};
  if (auto* container = dynamic_cast<Container*>(parent_))
    inside = container->AlignRect();
  else if (parent_)
    GetClientRect(parent_->Handle(), &inside);
  LONG right = inside.right - gap;
  for (HWND other = GetWindow(handle_, GW_HWNDFIRST); other; other = GetWindow(other, GW_HWNDNEXT)) {
    if (other == handle_ || !(GetWindowLongA(other, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT beside;
    GetWindowRect(other, &beside);
    MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&beside), 2);
    if (beside.top < r.bottom && r.top < beside.bottom && beside.left >= r.right)
      right = std::min(right, beside.left - gap);
  }
  const int left = std::max(inside.left, std::min(r.left, right - width));
  if (left == r.left && width == r.right - r.left) return;
  SetPixelBounds(left, r.top, width, r.bottom - r.top);
}

void Control::ChangeScale(int oldDpi, int newDpi) {
  ScaleFonts(newDpi);
  auto rescaled = [=](LONG pixels) { return MulDiv(pixels, newDpi, oldDpi); };
  alignedExtent_ = rescaled(alignedExtent_);
  minimumHeight_ = rescaled(minimumHeight_);
  if (align_ != Align::None) return;  // the container places it
  const RECT r = PixelBounds();
  const int left = rescaled(r.left), top = rescaled(r.top);
  PlaceWindow(left, top, rescaled(r.right) - left, rescaled(r.bottom) - top);
}

// Reads the control's own style bit. IsWindowVisible would also ask the parents, and children of a
// form not yet shown would then be left out of the layout.
bool Control::Visible() const { return (GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetVisible(bool visible) {
  ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  auto* container = dynamic_cast<Container*>(parent_);
  if (container && align_ != Align::None) container->Realign();
}

bool Control::Enabled() const { return IsWindowEnabled(handle_) != FALSE; }
void Control::SetEnabled(bool enabled) { EnableWindow(handle_, enabled); }

std::string Control::Caption() const { return WindowText(CaptionWindow()); }
bool Control::SetCaption(const std::string& caption) {
  const bool taken = SetWindowTextA(CaptionWindow(), caption.c_str()) != FALSE;
  // A window that paints no background leaves its old text behind: what
  // lies beneath it paints again first.
  if (parent_ && (GetWindowLongA(handle_, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) {
    RECT area;
    GetWindowRect(handle_, &area);
    MapWindowPoints(nullptr, parent_->Handle(), reinterpret_cast<POINT*>(&area), 2);
    RedrawWindow(parent_->Handle(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  return taken;
}

void Control::SetFont(const FontSpec& font) {
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Fonts().Get(font, Dpi())), TRUE);
}

void Control::SetAlign(Align align) {
  align_ = align;
  const RECT r = PixelBounds();
  alignedExtent_ = align == Align::Right ? r.right - r.left : r.bottom - r.top;
  if (auto* container = dynamic_cast<Container*>(parent_)) container->Realign();
}

void Control::SetHint(const std::string& hint, bool show) {
  hint_ = hint;
  if (!show) return;
  auto* form = dynamic_cast<Form*>(TopLevel());
  if (!form) return;
  TOOLINFOA tool{};
  // The size without the structure's last field; common controls before version 6 refuse the
  // longer one.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // The tool is named by its window handle, and the tooltip watches that window's mouse messages
  // by itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = form->Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(handle_);
  tool.lpszText = const_cast<char*>(hint_.c_str());
  SendMessageA(form->Tooltips(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Control::SetFocus() { ::SetFocus(handle_); }

void Control::Repaint() {
  RedrawWindow(handle_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

DrawingSuspended::DrawingSuspended(Control& control) : control_(control) {
  SendMessageA(control_.Handle(), WM_SETREDRAW, FALSE, 0);
}

// Resumed drawing paints nothing by itself, and the scroll bars least of all.
DrawingSuspended::~DrawingSuspended() {
  SendMessageA(control_.Handle(), WM_SETREDRAW, TRUE, 0);
  control_.Repaint();
}

void Control::BringToFront() { SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

void Control::Click() {
  if (OnClick) OnClick(this);
}

HBRUSH Control::ControlColors(HDC dc, HBRUSH background) {
  // CLR_INVALID stands for no colour of its own, which leaves the one already set in the device
  // context.
  if (fontColor_ != CLR_INVALID) SetTextColor(dc, fontColor_);
  return background;
}

bool Control::HandleCommand(HWND, WORD) { return false; }
bool Control::HandleNotify(NMHDR*, LRESULT&) { return false; }
bool Control::HandleDrawItem(const DRAWITEMSTRUCT&) { return false; }

void Container::ChangeScale(int oldDpi, int newDpi) {
  Control::ChangeScale(oldDpi, newDpi);
  for (Control* child : children_) child->ChangeScale(oldDpi, newDpi);
  Realign();
}

void Container::RefitTexts() {
  for (Control* child : children_) {
    if (child->widenedToText_) child->WidenToText();
    if (auto* container = dynamic_cast<Container*>(child)) container->RefitTexts();
  }
}

RECT Container::AlignRect() const {
  RECT r;
  GetClientRect(handle_, &r);
  return r;
}

void Container::Realign() {
  if (aligning_ || !handle_) return;
  RECT r = AlignRect();
  // A minimised window reports an empty client area. Strips laid out in it
  // would keep the nothing they were given; the restore's size message lays
  // them out again from the sizes they still have.
  if (IsRectEmpty(&r) || IsIconic(GetAncestor(handle_, GA_ROOT))) return;
  aligning_ = true;
  // What the bottom strips still to come and the client child must keep.
  int reserved = 0;
  for (Control* child : children_)
    if (child->Visible() && (child->align_ == Align::Bottom || child->align_ == Align::Client))
      reserved += child->minimumHeight_;
  // Edges first, each child taking its strip in creation order; the client child gets the rest.
  for (Control* child : children_) {
    if (!child->Visible()) continue;
    // A strip never takes more than is left, so that nothing lands at a
    // negative place or size when the container is made small, and leaves
    // the others their minimums where it can.
    if (child->align_ == Align::Bottom) {
      const int left = std::max(0, static_cast<int>(r.bottom - r.top));
      reserved -= child->minimumHeight_;
      const int height =
          std::min(left, std::max(child->minimumHeight_, std::min(child->alignedExtent_, left - reserved)));
      child->PlaceWindow(r.left, r.bottom - height, std::max(0, static_cast<int>(r.right - r.left)), height);
      r.bottom -= height;
    } else if (child->align_ == Align::Right) {
      int width = std::min(child->alignedExtent_, std::max(0, static_cast<int>(r.right - r.left)));
      child->PlaceWindow(r.right - width, r.top, width, std::max(0, static_cast<int>(r.bottom - r.top)));
      r.right -= width;
    }
  }
  for (Control* child : children_) {
    if (child->Visible() && child->align_ == Align::Client)
      child->PlaceWindow(r.left, r.top, std::max(0, static_cast<int>(r.right - r.left)),
                         std::max(0, static_cast<int>(r.bottom - r.top)));
  }
  aligning_ = false;
}

// True means that result is the final answer; false sends the message on to further handling,
// whatever result holds.
bool Container::ContainerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // Commands from a menu or an accelerator carry no window, so no control is found and they
      // stay unhandled here.
      if (Control* source = FromHandle(reinterpret_cast<HWND>(lParam))) {
        result = 0;
        return source->HandleCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      }
      return false;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (Control* source = FromHandle(header->hwndFrom)) {
        result = 0;
        return source->HandleNotify(header, result);
      }
      return false;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      Control* source = FromHandle(item->hwndItem);
      result = TRUE;
      return source && source->HandleDrawItem(*item);
    }
    case WM_SIZE:
      Realign();
      result = 0;
      return false;  // the window may do more with it
    case WM_SETFONT:
      // Default handling keeps no font for these windows, so the container remembers it. New
      // children read it through WM_GETFONT in CreateHandle.
      font_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(handle_, nullptr, TRUE);
      result = 0;
      return true;
    case WM_GETFONT:
      result = reinterpret_cast<LRESULT>(font_);
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      // Default handling goes first to set the usual colours and supply a brush; the child then
      // changes what it wants to.
      result = DefWindowProcA(handle_, msg, wParam, lParam);
      if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam)))
        result = reinterpret_cast<LRESULT>(
            child->ControlColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HBRUSH>(result)));
      return true;
    }
    case WM_SETCURSOR:
      // A child's own pointer; the child's window asks its parent first.
      if (Control* child = FromHandle(reinterpret_cast<HWND>(wParam)))
        if (child != this && child->Cursor() && LOWORD(lParam) == HTCLIENT) {
          ::SetCursor(child->Cursor());
          result = TRUE;
          return true;
        }
      return false;
    default:
      return false;
  }
}

LRESULT Container::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ContainerMessage(msg, wParam, lParam, result)) return result;
  return DefWindowProcA(handle_, msg, wParam, lParam);
}

LRESULT CALLBACK Container::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages arrive before CreateWindowExA returns, so the handle and pointer are set here for
  // handlers that already need them.
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    // CreateHandle passes a Control pointer as void, so it must become a Control again before the
    // cast down to Container.
    auto* self = static_cast<Container*>(static_cast<Control*>(create->lpCreateParams));
    self->handle_ = window;
    self->Attach(window);
  }
  auto* self = dynamic_cast<Container*>(FromHandle(window));
  // Reached by messages that come before WM_NCCREATE and by those sent after the object has let go
  // of its window.
  if (!self) return DefWindowProcA(window, msg, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  Guarded([&] {
    result = self->HandleMessage(msg, wParam, lParam);
    handled = true;
  });
  // After an exception, which Guarded has reported, the message still needs an answer and gets the
  // default one.
  if (!handled) result = DefWindowProcA(window, msg, wParam, lParam);
  // This is the last message a window gets. The object may outlive it, and the null handle tells
  // the destructor that there is nothing left to destroy.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
  }
  return result;
}

}  // namespace ui
