#pragma once
// Where the process list takes its rows from. The program fills it only from
// the process snapshot (RefreshProcessList); benchmarks feed rows of their own.
#include <functional>

#include "monitor/ProcessRowText.h"

class TForm1;

// Calls `add` once for each row, in display order.
using ProcessRowSource = std::function<void(const std::function<void(const ProcessRowTexts&)>& add)>;

// Rebuilds the process list from `source` as a refresh does, selecting again
// the row that has the selected row's process identifier text.
void FillProcessList(TForm1& form, const ProcessRowSource& source);
