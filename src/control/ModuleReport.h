#pragma once
// The text that the Pad button pastes into Notepad: a title naming the
// process, an empty line, a header and one line per module row, each line
// ended by CR LF.
#include <string>
#include <vector>

#include "base/RowTexts.h"

// Whether the process reported on has ended since it was chosen. The module
// list keeps showing an ended process, so the report says so.
enum class ProcessEnded { No, SinceChosen };

// "Information on <full name>:", also the title of the Notepad window; for a
// process that has ended since, followed by a blank and
// "(this process has ended since it was chosen)".
std::string ModuleReportTitle(const std::string& fullName, ProcessEnded ended);

// The rows' texts as the module list shows them, in its order, unchanged:
// the module name, then the four sub-items (global count, process count,
// size, path) in the list's order.
std::string ModuleReport(const std::string& fullName, ProcessEnded ended, const std::vector<RowTexts>& rows);
