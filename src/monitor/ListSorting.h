#pragma once
// The order of a column click, applied to a list's rows where they stand.
#include "platform/Collation.h"
#include "ui/ListView.h"

// Sorts the rows by the texts the sort value compares (see SortText), in
// the order of `collation`; rows of equal texts keep their snapshot order,
// the order a rebuild gives.
void SortByColumnText(ui::ListView& list, int sortValue, const Collation& collation);
