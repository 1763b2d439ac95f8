#pragma once
// Little-endian fields of the icon and cursor files.
#include <cstdint>

namespace win32
{
inline std::uint32_t Read16(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

inline std::uint32_t Read32(const std::uint8_t* p)
{
    return Read16(p) | Read16(p + 2) << 16;
}
} // namespace win32
