#pragma once
// The order of the due list: sorted by the collation with letter case
// ignored, one entry for lines that it finds equal.
#include <string_view>
#include <vector>

#include "platform/Collation.h"

// Sorts `lines` by the collation, letter case ignored, and keeps of lines it
// finds equal only the first that came. With the collation's sort keys each
// line costs one call to it rather than one per comparison.
void SortDistinct(std::vector<std::string_view>& lines, const Collation& collation);
