#pragma once
// Two floats: texture coordinates, or the translation, scale and centre of a texture
// transform.
class NiSceneStream;

class NiFloatPair
{
public:
    float u = 0.0f;
    float v = 0.0f;

    constexpr NiFloatPair() = default;
    constexpr NiFloatPair(float fU, float fV) : u(fU), v(fV) {}

    bool operator==(const NiFloatPair& o) const { return u == o.u && v == o.v; }
    bool operator!=(const NiFloatPair& o) const { return !(*this == o); }

    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream) const;
};
