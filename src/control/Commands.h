#pragma once
// The two commands behind RadioClick, one per group; the handler itself
// does what both share (the selected row, the refresh, the reset).
#include <cstdint>

class TForm1;

namespace control {

// Allows (item 0) or forbids (item 1) input to the process's window. False
// when the process has no window: the command has ended with a message.
bool AllowInput(TForm1& form, uint32_t processId, int itemIndex);

// Sets the priority class of item 0 to 3 (Real, High, Norm, Idle).
void SetPriority(uint32_t processId, int itemIndex);

}  // namespace control
