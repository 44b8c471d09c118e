#pragma once
// The show commands of the shell and of windows, by their Win32 values, for
// the logic that picks one without including the platform's headers.
constexpr int kShowHide = 0;          // SW_HIDE
constexpr int kShowMaximized = 3;     // SW_SHOWMAXIMIZED
constexpr int kShowNormal = 5;        // SW_SHOW
constexpr int kShowMinimized = 6;     // SW_MINIMIZE
constexpr int kShowNotActivated = 8;  // SW_SHOWNA
