#pragma once
// One 2D polygon of screen geometry: its corners (x, y), optional colours and texture
// coordinates (set-major: set k starts at k x vertex count). It owns its arrays, which
// must come from new[].
#include <cstdint>

class NiColorA;
class NiFloatPair;

class NiScreenElement
{
public:
    NiScreenElement() = default;
    virtual ~NiScreenElement();
    NiScreenElement(const NiScreenElement&) = delete;
    NiScreenElement& operator=(const NiScreenElement&) = delete;

    // A new vertex count frees all three arrays first; then each given array that
    // differs from the held one replaces it.
    void SetData(std::uint16_t vertices, NiFloatPair* positions, NiColorA* colors, NiFloatPair* textures,
                 std::uint16_t textureSets);
    // Corners (left, top), (left, top + height), (left + width, top + height),
    // (left + width, top).
    void SetRectangle(float left, float top, float width, float height, NiColorA* colors,
                      NiFloatPair* textures, std::uint16_t textureSets);
    // Vertex count 0, arrays freed.
    void Reset();

    std::uint16_t m_usVertices = 0;
    std::uint16_t m_usTextureSets = 0;
    NiFloatPair* m_pkPositions = nullptr;
    NiColorA* m_pkColors = nullptr;
    NiFloatPair* m_pkTextures = nullptr;
};
