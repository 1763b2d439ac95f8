/*
 * Returns the start-up table while there is one, otherwise a fallback that is built once, on first
 * need, and kept until the program ends.
 */
#include "engine/main/EngineSqrtTable.h"

#include "engine/main/NiBatchMath.h"
#include "engine/main/NiMath.h"

namespace
{
struct FallbackTable
{
    std::uint32_t entries[kEngineSqrtTableSize];
    FallbackTable() { NiBuildSqrtTable(entries); }
};
} // namespace

const std::uint32_t* GetEngineSqrtTable()
{
    if (const std::uint32_t* table = NiBatchMath::GetSqrtTable())
        return table;
    static const FallbackTable s_table;
    return s_table.entries;
}
