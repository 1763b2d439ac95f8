#pragma once
// Colour with red, green and blue channels, nominally 0 to 1.
class NiSceneStream;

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
    NiColor operator*(float s) const { return NiColor(r * s, g * s, b * s); }

    // Three floats, as a point.
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream) const;
    // "label = (r,g,b)" with three decimals; the caller deletes[] the text.
    char* ViewerString(const char* label) const;

    static const NiColor WHITE;
    static const NiColor BLACK;
};
