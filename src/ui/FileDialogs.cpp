/*
 * Runs the system's open dialog as one blocking call, starting from the stored name and replacing
 * it with the choice.
 */
#include "ui/FileDialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <stdexcept>

namespace ui {

bool OpenDialog::Execute() {
  // The longest path the system accepts, and its terminator.
  std::string buffer(32768, '\0');
  // One character short of the buffer, so a terminator always follows a long name.
  fileName_.copy(&buffer[0], buffer.size() - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFile = &buffer[0];
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_NOTESTFILECREATE | OFN_ENABLESIZING;
  if (!GetOpenFileNameA(&dialog)) {
    DWORD error = CommDlgExtendedError();
    if (error == 0) return false;  // cancelled
    throw std::runtime_error("Cannot show the file dialog (error " + std::to_string(error) + ")");
  }
  // Drops the unused rest of the 32768 characters.
  buffer.resize(buffer.find('\0'));
  fileName_ = buffer;
  return true;
}

}  // namespace ui
