#pragma once
// The About box: the product's name and version, the maker's web page and
// mail address, each opened by a double click.
#include "about/AboutLinks.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

class TAbout : public ui::Form {
 public:
  // `shell` opens the links; by default the platform's own.
  explicit TAbout(ui::Component* owner, Shell& shell = ProgramShell());

  ui::Panel* Panel1;
  ui::Label* lVersion;
  ui::Label* Label8;
  ui::Label* Label6;
  ui::Label* Label3;
  ui::Label* Label1;

  void FormShow(ui::Object* sender);
  void FormClose(ui::Object* sender, ui::CloseAction& action);
  void Label8DblClick(ui::Object* sender);

  // The shell of the running program: ShellExecuteA.
  static Shell& ProgramShell();

 private:
  ui::Label* AddLabel(const char* name, int left, int top, int width, int height, const std::string& text,
                      const ui::FontSpec& font, COLORREF color);
  Shell& shell_;
};

// The About box of the main window: made when it is asked for, shown
// modally, and deleted as soon as it is closed.
class AboutBox {
 public:
  void Show();
};
