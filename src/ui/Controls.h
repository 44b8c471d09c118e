#pragma once
// Thin skins over the platform's controls. Each holds its window handle and
// asks the window for its state rather than keeping a copy.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Component.h"

namespace ui {

struct FontSpec {
  std::string name = "Arial";
  int height = 12;  // pixels, the character height
  bool bold = false;
  bool underline = false;
};

enum class Align { None, Bottom, Right, Client };
enum class MouseButton { Left, Right, Middle };
using MouseEvent = std::function<void(Object* sender, MouseButton button, unsigned shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Object* sender, unsigned shift, int x, int y)>;

class Control : public Component {
 public:
  ~Control() override;

  HWND Handle() const { return handle_; }
  Control* Parent() const { return parent_; }

  // Position and size relative to the parent's client area (outer size for a form).
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  virtual void SetFont(const FontSpec& font);
  // A font colour of its own; CLR_INVALID keeps the window text colour.
  void SetFontColor(COLORREF color) { fontColor_ = color; }
  COLORREF FontColor() const { return fontColor_; }

  Align GetAlign() const { return align_; }
  void SetAlign(Align align);

  // A hint is shown as a tool tip only when `show` is true.
  void SetHint(const std::string& hint, bool show);
  const std::string& Hint() const { return hint_; }

  void SetFocus();
  // Draws the control above its siblings.
  void BringToFront();

  // Simulates a click: raises OnClick as the platform would.
  virtual void Click();

  NotifyEvent OnClick;

  // Called for the notifications the parent receives on the control's behalf.
  virtual bool HandleCommand(HWND source, WORD code);
  virtual bool HandleNotify(NMHDR* header, LRESULT& result);

  static Control* FromHandle(HWND window);

  // The window that shows the caption.
  virtual HWND CaptionWindow() const { return handle_; }

 protected:
  Control(Component* owner, Control* parent);
  void CreateHandle(const char* windowClass, DWORD style, DWORD exStyle, const std::string& text);
  virtual void PlaceWindow(int left, int top, int width, int height);
  void Attach(HWND window);  // a second window that speaks for this control
  Control* TopLevel();

  HWND handle_ = nullptr;

 private:
  friend class Container;
  Control* parent_;
  Align align_ = Align::None;
  COLORREF fontColor_ = CLR_INVALID;
  std::string hint_;
};

// A control that holds other controls and lays out the aligned ones.
class Container : public Control {
 public:
  void Realign();
  // The part of the client area that aligned children share.
  virtual RECT AlignRect() const;
  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  Container(Component* owner, Control* parent) : Control(owner, parent) {}
  // Shared message handling of every container window; true when handled.
  bool ContainerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  friend class Control;
  std::vector<Control*> children_;
  bool aligning_ = false;
  HFONT font_ = nullptr;
};

enum class Bevel { None, Lowered, Raised };

class Panel : public Container {
 public:
  Panel(Component* owner, Control* parent);
  void SetBevels(Bevel outer, Bevel inner);
  void SetSingleBorder(bool single);
  void SetSplitCursor(bool split) { splitCursor_ = split; }
  RECT AlignRect() const override;

  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int BevelWidth() const;
  void Paint();
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
  bool splitCursor_ = false;
};

class Label : public Control {
 public:
  Label(Component* owner, Control* parent);
  bool HandleCommand(HWND source, WORD code) override;
};

class Button : public Control {
 public:
  Button(Component* owner, Control* parent);
  bool HandleCommand(HWND source, WORD code) override;
  void Click() override;
  void SetDefault(bool isDefault);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

 private:
  int modalResult_ = 0;
};

class CheckBox : public Control {
 public:
  CheckBox(Component* owner, Control* parent);
  bool Checked() const;
  void SetChecked(bool checked);
  bool HandleCommand(HWND source, WORD code) override;
};

class Edit : public Control {
 public:
  Edit(Component* owner, Control* parent);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  void SetMaxLength(int length);
  bool HandleCommand(HWND source, WORD code) override;
  NotifyEvent OnChange;
};

// A number box with arrow buttons. Its value is its text read as a decimal
// number (0 when it is not one); leaving it brings the value within limits.
class SpinEdit : public Control {
 public:
  SpinEdit(Component* owner, Control* parent);
  int Value() const;
  void SetValue(int value);
  void SetLimits(int minimum, int maximum);
  void SetIncrement(int step) { increment_ = step; }
  void SetMaxLength(int length);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  bool HandleCommand(HWND source, WORD code) override;
  bool HandleNotify(NMHDR* header, LRESULT& result) override;
  NotifyEvent OnChange;

 protected:
  void PlaceWindow(int left, int top, int width, int height) override;

 private:
  HWND arrows_ = nullptr;
  int minimum_ = 0;
  int maximum_ = 100;
  int increment_ = 1;
};

// A group of radio items; ItemIndex -1 means none is chosen. OnClick is
// raised when the user picks an item other than the chosen one.
class RadioGroup : public Container {
 public:
  RadioGroup(Component* owner, Control* parent);
  void SetItems(const std::vector<std::string>& items);
  int Count() const { return static_cast<int>(items_.size()); }
  void SetColumns(int columns);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // What a click on item `index` does.
  void ClickItem(int index);
  HWND ItemHandle(int index) const { return items_.at(index); }
  bool HandleCommand(HWND source, WORD code) override;
  HWND CaptionWindow() const override;
  void SetFont(const FontSpec& font) override;

 protected:
  void PlaceWindow(int left, int top, int width, int height) override;

 private:
  void LayoutItems();
  HWND frame_ = nullptr;
  std::vector<HWND> items_;
  int columns_ = 1;
  int itemIndex_ = -1;
};

class ListView;

// A row of a list view, by position.
class ListItem {
 public:
  ListItem() = default;
  ListItem(ListView* view, int index) : view_(view), index_(index) {}
  explicit operator bool() const { return view_ != nullptr && index_ >= 0; }
  int Index() const { return index_; }
  ListView* View() const { return view_; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  uint32_t Data() const;
  void SetData(uint32_t data);
  int SubItemCount() const;
  std::string SubItem(int position) const;  // "" past the last one
  void AddSubItem(const std::string& text);
  bool Selected() const;
  void SetSelected(bool selected);

 private:
  ListView* view_ = nullptr;
  int index_ = -1;
};

enum class ItemChange { Text = 0, Image = 1, State = 2 };
enum class ColumnAlign { Left, Right, Center };

struct ListColumn {
  int position;
  ColumnAlign alignment;
};

// A report-style list: single selection, read-only, selection kept visible.
class ListView : public Control {
 public:
  ListView(Component* owner, Control* parent);
  ~ListView() override;

  void AddColumn(const std::string& caption, int width, ColumnAlign alignment);
  ListColumn Column(int position) const;

  int Count() const;
  ListItem Item(int index) { return ListItem(this, index); }
  ListItem Add();
  void Clear();
  int SelectedCount() const;
  ListItem Selected();                               // the first selected row, or an empty one
  ListItem FindCaption(const std::string& caption);  // letter case ignored

  // Reorders the rows. `compare` gets the rows' positions from before the sort.
  void SortRows(const std::function<int(int first, int second)>& compare);

  std::function<void(Object* sender, ListItem item, ItemChange change)> OnChange;
  std::function<void(Object* sender, ListColumn column)> OnColumnClick;

  bool HandleNotify(NMHDR* header, LRESULT& result) override;

 protected:
  void PlaceWindow(int left, int top, int width, int height) override;

 private:
  friend class ListItem;
  int fittedColumn_ = -1;
  int fittedWidth_ = 0;
  // The platform keeps one number per row; ours points here so that a row
  // carries its data value and its sub-item count through a sort.
  struct RowRecord {
    uint32_t data = 0;
    int subItems = 0;
    int sortPosition = 0;
  };
  RowRecord* Record(int index) const;
  std::vector<RowRecord*> records_;
  const std::function<int(int, int)>* sortCompare_ = nullptr;
  static int CALLBACK SortCallback(LPARAM first, LPARAM second, LPARAM self);
};

}  // namespace ui
