#pragma once
// The text that the Pad button pastes into Notepad: a title naming the
// process, an empty line, a header and one line per module row, each line
// ended by CR LF.
#include <string>
#include <vector>

#include "base/RowTexts.h"

// "Information on <full name>:", also the title of the Notepad window.
std::string ModuleReportTitle(const std::string& fullName);

// The rows' texts as the module list shows them, in its order, unchanged:
// the module name, then the four sub-items (global count, process count,
// size, path) in the list's order.
std::string ModuleReport(const std::string& fullName, const std::vector<RowTexts>& rows);
