/*
 * Reports the loss of focus through its own OnExit and passes everything else to Edit.
 */
#include "ui/EditWithExit.h"

namespace ui {

bool EditWithExit::HandleCommand(HWND source, WORD code) {
  if (code != EN_KILLFOCUS) return Edit::HandleCommand(source, code);
  if (OnExit) OnExit(this);
  return true;
}

}  // namespace ui
