#pragma once
// A position on the path-finding mesh: integer mesh coordinates and the mesh cell that
// holds them. Cell -1 means the position is not on the mesh.
#include <cstdint>

class cPosition
{
public:
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cell = -1;

    constexpr cPosition() = default;
    constexpr cPosition(std::int32_t px, std::int32_t py, std::int32_t pcell) : x(px), y(py), cell(pcell) {}

    bool operator==(const cPosition& o) const { return x == o.x && y == o.y && cell == o.cell; }
    bool operator!=(const cPosition& o) const { return !(*this == o); }
};
