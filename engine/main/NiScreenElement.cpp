/*
 * Holds the vertex arrays of a screen element: positions, colors and texture coordinates, all
 * sized by one shared vertex count. SetData takes over arrays the caller made with new[], and
 * Reset, which the destructor also runs, deletes them. SetRectangle builds four corners and passes
 * them on through SetData.
 */
#include "engine/main/NiScreenElement.h"

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"

NiScreenElement::~NiScreenElement()
{
    Reset();
}

void NiScreenElement::Reset()
{
    delete[] m_pkPositions;
    delete[] m_pkColors;
    delete[] m_pkTextures;
    // Nulled so that another Reset, or the destructor after one, deletes nothing twice.
    m_pkPositions = nullptr;
    m_pkColors = nullptr;
    m_pkTextures = nullptr;
    m_usVertices = 0;
    m_usTextureSets = 0;
}

void NiScreenElement::SetData(std::uint16_t vertices, NiFloatPair* positions, NiColorA* colors,
                              NiFloatPair* textures, std::uint16_t textureSets)
{
    if (vertices != m_usVertices)
    {
        // Arrays sized for the old count must not survive, unless they are the new ones.
        if (m_pkPositions != positions)
            NiReplaceArray(m_pkPositions, static_cast<NiFloatPair*>(nullptr));
        if (m_pkColors != colors)
            NiReplaceArray(m_pkColors, static_cast<NiColorA*>(nullptr));
        if (m_pkTextures != textures)
            NiReplaceArray(m_pkTextures, static_cast<NiFloatPair*>(nullptr));
        m_usVertices = vertices;
    }
    NiReplaceArray(m_pkPositions, positions);
    NiReplaceArray(m_pkColors, colors);
    NiReplaceArray(m_pkTextures, textures);
    // Without a texture array the set count is zero, whatever was passed.
    m_usTextureSets = textures ? textureSets : 0;
}

void NiScreenElement::SetRectangle(float left, float top, float width, float height, NiColorA* colors,
                                   NiFloatPair* textures, std::uint16_t textureSets)
{
    // Four existing positions are overwritten in place, and SetData then receives the pointer it
    // already holds.
    NiFloatPair* corners = m_usVertices == 4 && m_pkPositions ? m_pkPositions : new NiFloatPair[4];
    // Left 10, top 20, width 100 and height 50 give (10,20), (10,70), (110,70), (110,20).
    corners[0] = NiFloatPair(left, top);
    corners[1] = NiFloatPair(left, top + height);
    corners[2] = NiFloatPair(left + width, top + height);
    corners[3] = NiFloatPair(left + width, top);
    SetData(4, corners, colors, textures, textureSets);
}
