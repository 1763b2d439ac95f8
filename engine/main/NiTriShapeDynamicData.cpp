/*
 * Triangle list data in which only the first part of the vertices and triangles may be active,
 * with an optional packed copy holding position, colour and texture coordinates per vertex.
 * KeepPacked builds the copy from the arrays; later edits to it are reported through
 * MarkPackedChanged. Two ranges record them separately: one for what the upload still needs, one
 * for what the arrays lack. UnpackChanged brings the arrays up to date from the second, and saving
 * calls it first because the base writes the arrays.
 */
#include "engine/main/NiTriShapeDynamicData.h"

#include <algorithm>

#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriShapeDynamicData, NiTriShapeData)

NiTriShapeDynamicData::NiTriShapeDynamicData() = default;

// Both active counts are capped by the full counts. The base is built with the active vertex
// count, so what it works out from the vertices during construction covers just those.
NiTriShapeDynamicData::NiTriShapeDynamicData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals,
                                             NiColorA* colors, NiFloatPair* textures,
                                             std::uint16_t textureSets, std::uint16_t nbtMethod,
                                             std::uint16_t triangles, std::uint16_t* triangleList,
                                             std::uint16_t activeVertices, std::uint16_t activeTriangles)
    : NiTriShapeData(std::min(activeVertices, vertices), positions, normals, colors, textures, textureSets,
                     nbtMethod, triangles, triangleList),
      m_usActiveVertices(std::min(activeVertices, vertices)),
      m_usActiveTriangles(std::min(activeTriangles, triangles))
{
    // Restores the full count: with 100 vertices of which 40 are active, the base has seen 40, and
    // from here on the data has 100.
    m_usVertices = vertices;
}

NiTriShapeDynamicData::~NiTriShapeDynamicData() = default;

void NiTriShapeDynamicData::SetActiveVertexCount(std::uint16_t count)
{
    m_usActiveVertices = std::min(count, m_usVertices);
}

void NiTriShapeDynamicData::SetActiveTriangleCount(std::uint16_t count)
{
    m_usActiveTriangles = std::min(count, m_usTriangles);
}

namespace
{
// Rounded to the nearest byte, halves to even, as nearbyint does in the default rounding mode:
// adding and taking away 2^23 leaves no fraction bits in between (no library call per channel).
std::uint32_t ColourByte(float value)
{
    const float scaled = value * 255.0f;
    // The negated test also sends NaN to 0, which the conversion to an integer could not handle.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255u;
    // At 2^23 neighbouring floats are 1 apart, so the addition does the rounding: 0.5 scales to
    // 127.5 and gives 128. A build that lets the compiler cancel the two operations would truncate
    // to 127 instead.
    return static_cast<std::uint32_t>((scaled + 8388608.0f) - 8388608.0f);
}
} // namespace

std::uint32_t NiTriShapeDynamicData::PackColour(const NiColorA& colour)
{
    // Alpha is in the top byte and blue in the lowest: opaque red gives 0xFFFF0000. UnpackChanged
    // takes the bytes apart in the same order.
    return ColourByte(colour.a) << 24 | ColourByte(colour.r) << 16 | ColourByte(colour.g) << 8 | ColourByte(colour.b);
}

// Needs positions, colours and at least one texture set; without them it returns false and leaves
// an earlier packed copy as it was. All vertices are packed, not just the active ones, so raising
// the active count later needs no repacking.
bool NiTriShapeDynamicData::KeepPacked()
{
    const NiPoint3* positions = GetVertices();
    const NiColorA* colours = GetColors();
    const NiFloatPair* uvs = GetTextures();
    if (!positions || !colours || !uvs || GetTextureSets() == 0)
        return false;
    m_usPackedCount = m_usVertices;
    m_pkPacked = std::make_shared<PackedVertex[]>(m_usPackedCount);
    for (std::uint16_t i = 0; i < m_usPackedCount; ++i)
        m_pkPacked[i] = PackedVertex{positions[i].x, positions[i].y, positions[i].z, PackColour(colours[i]),
                                     uvs[i].u, uvs[i].v};
    // A new layout is uploaded whole.
    m_usPackedFirst = 0;
    m_usPackedEnd = m_usPackedCount;
    // The copy was just made from the arrays, so nothing in them is out of date.
    m_usStaleFirst = m_usStaleEnd = 0;
    return true;
}

void NiTriShapeDynamicData::MarkPackedChanged(std::uint16_t first, std::uint16_t count)
{
    // The sum is formed in a wider type before it is capped, so 65000 + 1000 gives 66000 and does
    // not wrap to a small end.
    const std::uint16_t end = static_cast<std::uint16_t>(std::min<std::uint32_t>(first + count, m_usPackedCount));
    if (first >= end)
        return;
    const auto widen = [first, end](std::uint16_t& from, std::uint16_t& to)
    {
        // An empty range starts at first, since taking the minimum with its 0 would pull in every
        // vertex before it. After 10 to 15 and then 40 to 42 the range is 10 to 42, gap included;
        // ends are exclusive.
        from = from == to ? first : std::min(from, first);
        to = std::max(to, end);
    };
    widen(m_usPackedFirst, m_usPackedEnd);
    widen(m_usStaleFirst, m_usStaleEnd);
    MarkAsChanged(VERTEX_MASK | COLOR_MASK | TEXTURE_MASK);
}

void NiTriShapeDynamicData::UnpackChanged()
{
    NiPoint3* positions = GetVertices();
    NiColorA* colours = GetColors();
    NiFloatPair* uvs = GetTextures();
    // Keeps the writes inside the arrays if the vertex count has become smaller than when the copy
    // was packed.
    const std::uint16_t end = std::min(m_usStaleEnd, m_usVertices);
    if (!m_pkPacked || !positions || !colours || !uvs)
        return;
    for (std::uint16_t i = m_usStaleFirst; i < end; ++i)
    {
        const PackedVertex& p = m_pkPacked[i];
        positions[i] = NiPoint3(p.x, p.y, p.z);
        // Colours come back in steps of 1/255: 0.5 was packed as 128 and returns as about 0.502.
        // Vertices outside the stale range keep their exact values.
        colours[i] = NiColorA(float(p.colour >> 16 & 0xFF) / 255.0f, float(p.colour >> 8 & 0xFF) / 255.0f,
                              float(p.colour & 0xFF) / 255.0f, float(p.colour >> 24) / 255.0f);
        uvs[i] = NiFloatPair(p.u, p.v);
    }
    if (m_usStaleFirst < end)
        MarkAsChanged(VERTEX_MASK | COLOR_MASK | TEXTURE_MASK);
    // Only the stale range ends here; the upload range is left for whoever uploads the packed
    // copy.
    m_usStaleFirst = m_usStaleEnd = 0;
}

void NiTriShapeDynamicData::LoadBinary(NiSceneStream& stream)
{
    // Loaded arrays are the vertices now.
    m_pkPacked.reset();
    m_usPackedCount = 0;
    ClearPackedChanges();
    m_usStaleFirst = m_usStaleEnd = 0;
    NiTriShapeData::LoadBinary(stream);
    stream.ReadU16(m_usActiveVertices);
    stream.ReadU16(m_usActiveTriangles);
    // If the base load dropped a bad triangle list, m_usTriangles is 0 by now, and a stored active
    // count of 12 is cut to 0 with it.
    if (m_usActiveVertices > m_usVertices || m_usActiveTriangles > m_usTriangles)
    {
        LogDropped("NiTriShapeDynamicData", "active counts");
        m_usActiveVertices = std::min(m_usActiveVertices, m_usVertices);
        m_usActiveTriangles = std::min(m_usActiveTriangles, m_usTriangles);
    }
}

void NiTriShapeDynamicData::SaveBinary(NiSceneStream& stream)
{
    UnpackChanged();
    NiTriShapeData::SaveBinary(stream);
    stream.WriteU16(m_usActiveVertices);
    stream.WriteU16(m_usActiveTriangles);
}

bool NiTriShapeDynamicData::IsEqual(const NiObject* other) const
{
    if (!NiTriShapeData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiTriShapeDynamicData*>(other);
    return m_usActiveVertices == o->m_usActiveVertices && m_usActiveTriangles == o->m_usActiveTriangles;
}

void NiTriShapeDynamicData::DescribeFields(NiViewerStringArray& strings) const
{
    NiTriShapeData::DescribeFields(strings);
    strings.Add(NewViewerUShortString("m_usActiveVertices", m_usActiveVertices));
    strings.Add(NewViewerUShortString("m_usActiveTriangles", m_usActiveTriangles));
}
