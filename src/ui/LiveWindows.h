#pragma once
// The windows the class library made that still exist. A control's parts and
// a form's children go with their parent window rather than by a call of
// ours, so the count asks the system which of them are still there instead
// of counting destructions. Used on the user-interface thread only.
#include <windows.h>

namespace ui {

// Called once for each window the class library creates.
void CountWindow(HWND window);
int LiveWindowCount();

}  // namespace ui
