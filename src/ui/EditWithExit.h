#pragma once
// An edit box that reports when the focus leaves it, for forms that tidy a
// field once the user is done with it.
#include <windows.h>

#include "ui/Edits.h"

namespace ui {

class EditWithExit : public Edit {
 public:
  EditWithExit(Component* owner, Control* parent) : Edit(owner, parent) {}
  bool HandleCommand(HWND source, WORD code) override;
  NotifyEvent OnExit;
};

}  // namespace ui
