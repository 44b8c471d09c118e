#pragma once
// Where the process list takes its rows from. The program fills it only from
// the process snapshot (ProcessList::Refresh); benchmarks feed rows of their own.
#include <functional>

#include "monitor/ProcessRowText.h"

// Calls `add` once for each row, in display order.
using ProcessRowSource = std::function<void(const std::function<void(const ProcessRowTexts&)>& add)>;
