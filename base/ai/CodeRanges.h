#pragma once
// The rows the animation and need code tables are written in: a range of codes and the
// value they take, or a code and its name.
#include <cstddef>

#include "base/utils/Types.h"

struct CodeRange
{
    int16 first;
    int16 last;
    int32 value;
};

struct CodeRangeF
{
    int16 first;
    int16 last;
    float value;
};

struct CodeName
{
    int16 code;
    const char* name;
};

// Sets every code of every row to the row's value, converted to the table's entry type.
template <class Table, class Row, std::size_t N>
void FillCodeRanges(Table& table, const Row (&rows)[N])
{
    using Entry = typename Table::value_type;
    for (const Row& row : rows)
        for (int32 code = row.first; code <= row.last; ++code)
            table[static_cast<std::size_t>(code)] = static_cast<Entry>(row.value);
}
