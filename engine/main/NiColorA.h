#pragma once
// Colour with red, green, blue and alpha channels, nominally 0 to 1.

class NiColorA
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr NiColorA() = default;
    constexpr NiColorA(float fR, float fG, float fB, float fA) : r(fR), g(fG), b(fB), a(fA) {}

    bool operator==(const NiColorA& o) const;
    bool operator!=(const NiColorA& o) const { return !(*this == o); }
};
