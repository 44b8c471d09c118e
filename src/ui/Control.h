#pragma once
// The base of every control, and of the controls that hold others. Each
// holds its window handle and asks the window for its state rather than
// keeping a copy.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

// Places, sizes and font heights are given in the units of the design: the
// pixels of a screen at 96 dots per inch. Each control turns them into the
// pixels of its form's DPI, and reads them back in design units.
const int kDesignDpi = 96;

struct FontSpec {
  std::string name = "Arial";
  int height = 12;  // the character height, in design units
  bool bold = false;
  bool underline = false;
};

// What a control's window is made with: its caption, its bounds in the
// parent's client area and its font (null: the parent's). One creation
// with them is cheaper than a window made empty and given each after.
struct Initial {
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;
  const FontSpec* font = nullptr;
};

enum class Align { None, Bottom, Right, Client };
enum class MouseButton { Left, Right, Middle };
using MouseEvent = std::function<void(Object* sender, MouseButton button, unsigned shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Object* sender, unsigned shift, int x, int y)>;

// A single-byte text in wide characters and back, in the code page the
// system's single-byte functions use, so that a text the class library
// converts itself reads as one the system converted.
std::wstring WideText(const std::string& text);
std::string NarrowText(const std::wstring& text);

class Control : public Component {
 public:
  ~Control() override;

  HWND Handle() const { return handle_; }
  Control* Parent() const { return parent_; }

  // The dots per inch the control is drawn at: its form's.
  virtual int Dpi() const { return parent_ ? parent_->Dpi() : kDesignDpi; }
  // A length of the design in pixels at the control's DPI, and back.
  int Scaled(int design) const { return MulDiv(design, Dpi(), kDesignDpi); }
  int Unscaled(int pixels) const { return MulDiv(pixels, kDesignDpi, Dpi()); }
  // The form's DPI went from `oldDpi` to the new one: the control takes its
  // place, size and fonts again at the new scale, and keeps all else.
  virtual void ChangeScale(int oldDpi, int newDpi);

  // Position and size relative to the parent's client area (outer size for
  // a form), in design units.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  std::string Caption() const;
  // False when the window did not take the text (it had no room for it).
  bool SetCaption(const std::string& caption);

  virtual void SetFont(const FontSpec& font);
  // A font colour of its own; CLR_INVALID keeps the window text colour.
  void SetFontColor(COLORREF color) { fontColor_ = color; }
  COLORREF FontColor() const { return fontColor_; }

  // The mouse pointer over the control; null keeps the window class's own.
  void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
  HCURSOR Cursor() const { return cursor_; }

  Align GetAlign() const { return align_; }
  void SetAlign(Align align);
  // The height an aligned control keeps when its container grows short: a
  // strip at the bottom and the control filling the rest give up no more.
  void SetMinimumHeight(int height) { minimumHeight_ = Scaled(height); }

  // A hint is shown as a tool tip only when `show` is true.
  void SetHint(const std::string& hint, bool show);
  const std::string& Hint() const { return hint_; }

  void SetFocus();
  // Erases and paints again the whole window: its frame (the scroll bars)
  // and its children too.
  void Repaint();
  // Draws the control above its siblings.
  void BringToFront();

  // Simulates a click: raises OnClick as the platform would.
  virtual void Click();

  NotifyEvent OnClick;

  // Called for the notifications the parent receives on the control's behalf.
  virtual bool HandleCommand(HWND source, WORD code);
  virtual bool HandleNotify(NMHDR* header, LRESULT& result);
  // Draws an owner-drawn control; true when it did.
  virtual bool HandleDrawItem(const DRAWITEMSTRUCT& item);

  // The control a window of ours speaks for, or null for any other window.
  static Control* FromHandle(HWND window);

  // The window that shows the caption.
  virtual HWND CaptionWindow() const { return handle_; }

  // Whether the control made next to it in the same parent starts a new
  // group for the arrow keys.
  virtual bool EndsGroupAfterIt() const { return false; }

  // Sets the colours of a WM_CTLCOLOR* message for the control and returns
  // the brush to paint its background with.
  virtual HBRUSH ControlColors(HDC dc, HBRUSH background);

 protected:
  Control(Component* owner, Control* parent);
  void CreateHandle(const char* windowClass, DWORD style, DWORD exStyle, const Initial& initial = {},
                    HWND ownerWindow = nullptr);
  // A further window of the control (an item, a frame, arrows), child of
  // `parent`, that speaks for it, made with the caption and place of
  // `initial` (in pixels) and its font, else the control's. Add
  // WS_CLIPSIBLINGS to the style where siblings overlap it.
  HWND CreatePart(const char* windowClass, DWORD style, HWND parent, const Initial& initial = {});
  // Moves the window; a window already at those bounds is left alone, as
  // the system's move costs even then, and layouts place everything again.
  virtual void PlaceWindow(int left, int top, int width, int height);
  bool PlacedAt(int left, int top, int width, int height) const;
  // The window's place in the parent's client area, in pixels.
  RECT PixelBounds() const;
  void SetPixelBounds(int left, int top, int width, int height);
  // Gives the window and its own child windows the fonts of the class
  // library at the new DPI.
  void ScaleFonts(int newDpi);
  // Widens the window to the pixels its text needs, never narrower than it
  // is, and again after each change of DPI (RefitTexts), as fonts do not
  // grow in step.
  void WidenToText();
  virtual int PixelsForText() const { return 0; }
  Control* TopLevel();

  HWND handle_ = nullptr;

 private:
  friend class Container;
  void Attach(HWND window);
  Control* parent_;
  Align align_ = Align::None;
  // The height (width, on the right) an edge strip was last given in full,
  // in pixels. It shows less where its container is too short, and gets it
  // back as the container grows; the window's own size cannot tell it.
  int alignedExtent_ = 0;
  int minimumHeight_ = 0;
  bool widenedToText_ = false;
  COLORREF fontColor_ = CLR_INVALID;
  HCURSOR cursor_ = nullptr;
  std::string hint_;
};

// Suspends the drawing of one control until the end of the scope, then
// paints it again whole. Only this window is affected, unlike LockWindowUpdate.
class DrawingSuspended {
 public:
  explicit DrawingSuspended(Control& control);
  ~DrawingSuspended();
  DrawingSuspended(const DrawingSuspended&) = delete;
  DrawingSuspended& operator=(const DrawingSuspended&) = delete;

 private:
  Control& control_;
};

// A control that holds other controls and lays out the aligned ones.
class Container : public Control {
 public:
  void Realign();
  void ChangeScale(int oldDpi, int newDpi) override;
  // The part of the client area that aligned children share.
  virtual RECT AlignRect() const;
  // Fits the texts of every control inside it again, once each container
  // has its size at a new scale: the room a text may take depends on it.
  void RefitTexts();
  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  Container(Component* owner, Control* parent) : Control(owner, parent) {}
  // Shared message handling of every container window; true when handled.
  bool ContainerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  const std::vector<Control*>& Children() const { return children_; }

 private:
  friend class Control;
  std::vector<Control*> children_;
  bool aligning_ = false;
  HFONT font_ = nullptr;
};

}  // namespace ui
