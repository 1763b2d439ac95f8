#pragma once
// A rectangle of whole pixels; right and bottom are inclusive.
#include <cstdint>

struct NiPixelRect
{
    std::int32_t m_iLeft = 0;
    std::int32_t m_iRight = 0;
    std::int32_t m_iTop = 0;
    std::int32_t m_iBottom = 0;
};
