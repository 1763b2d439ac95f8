#pragma once
// Colour with red, green and blue channels, nominally 0 to 1.

class NiColor
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    constexpr NiColor() = default;
    constexpr NiColor(float fR, float fG, float fB) : r(fR), g(fG), b(fB) {}

    bool operator==(const NiColor& o) const;
    bool operator!=(const NiColor& o) const { return !(*this == o); }
};
