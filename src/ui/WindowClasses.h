#pragma once
// The window classes of our own controls, registered once per process.
#include <windows.h>

namespace ui {

extern const char kFormClass[];
extern const char kPanelClass[];
extern const char kGroupClass[];
extern const char kTimerClass[];

void RegisterWindowClasses(HINSTANCE instance);

}  // namespace ui
