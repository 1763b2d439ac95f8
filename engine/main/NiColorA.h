#pragma once
// Colour with red, green, blue and alpha channels, nominally 0 to 1.
class NiSceneStream;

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
    NiColorA operator*(float s) const { return NiColorA(r * s, g * s, b * s, a * s); }

    // Four floats in field order (the engine's generic four-float form).
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream) const;
    // "label = (r,g,b,a)" with three decimals; the caller deletes[] the text.
    char* ViewerString(const char* label) const;

    static const NiColorA WHITE;
};
