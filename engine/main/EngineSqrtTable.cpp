#include "engine/main/EngineSqrtTable.h"

#include <bit>
#include <cmath>

namespace
{
struct SqrtTable
{
    std::uint32_t entries[kEngineSqrtTableSize];

    SqrtTable()
    {
        for (int i = 0; i < 128; ++i)
        {
            entries[i] = Mantissa(1.0f + static_cast<float>(i) / 128.0f);
            entries[128 + i] = Mantissa(2.0f + static_cast<float>(i) / 64.0f);
        }
    }

    static std::uint32_t Mantissa(float value)
    {
        return std::bit_cast<std::uint32_t>(std::sqrt(value)) & 0x7FFFFFu;
    }
};
} // namespace

const std::uint32_t* GetEngineSqrtTable()
{
    static const SqrtTable s_table;
    return s_table.entries;
}
