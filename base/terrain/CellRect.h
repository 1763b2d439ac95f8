#pragma once
// A rectangle of terrain vertices by its first and last column and row; empty when a
// first lies beyond its last.
#include "base/utils/Types.h"

struct CellRect
{
    int32 firstColumn = 0;
    int32 lastColumn = -1;
    int32 firstRow = 0;
    int32 lastRow = -1;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};
