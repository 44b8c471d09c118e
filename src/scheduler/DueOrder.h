#pragma once
// The order of the due list: sorted by the collation with letter case
// ignored, one entry for lines that it finds equal.
#include <string_view>
#include <vector>

#include "platform/Collation.h"

// Sorts `lines` and keeps, of lines the collation finds equal, the first in
// the given order. With the collation's sort keys each line costs one call
// to it rather than one per comparison.
void SortOncePerLine(std::vector<std::string_view>& lines, const Collation& collation);
