/*
 * Adds one join flag per vertex to the geometry data, in an array this object owns and frees with
 * delete[]. The array carries no length: loading, saving and comparing go by m_usVertices, so the
 * base part has to be loaded first.
 */
#include "engine/main/NiLinesData.h"

#include <algorithm>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiLinesData, NiGeometryData)

NiLinesData::NiLinesData() = default;

NiLinesData::NiLinesData(std::uint16_t vertices, NiPoint3* positions, NiColorA* colors, NiFloatPair* textures,
                         std::uint16_t textureSets, std::uint16_t nbtMethod, std::uint8_t* flags)
    : NiGeometryData(vertices, positions, nullptr, colors, textures, textureSets, nbtMethod), m_pkFlags(flags)
{
    if (!m_pkFlags)
    {
        m_pkFlags = new std::uint8_t[vertices];
        // Even vertices get 1 and odd ones 0, so four vertices get 1, 0, 1, 0 and form the
        // segments 0-1 and 2-3.
        for (std::uint16_t i = 0; i < vertices; ++i)
            m_pkFlags[i] = (i & 1) == 0 ? 1 : 0;
    }
}

NiLinesData::~NiLinesData()
{
    delete[] m_pkFlags;
}

void NiLinesData::SetFlags(std::uint8_t* flags)
{
    NiReplaceArray(m_pkFlags, flags);
}

void NiLinesData::CalculateNormals() {}

void NiLinesData::LoadBinary(NiSceneStream& stream)
{
    NiGeometryData::LoadBinary(stream);
    // CheckCount tests the loaded count, at one byte per vertex, before anything is allocated;
    // with no vertices or a failed check the flags stay as they were.
    if (m_usVertices > 0 && stream.CheckCount(m_usVertices, 1))
    {
        m_pkFlags = new std::uint8_t[m_usVertices];
        stream.Read(m_pkFlags, m_usVertices);
    }
}

void NiLinesData::SaveBinary(NiSceneStream& stream)
{
    NiGeometryData::SaveBinary(stream);
    // Without flags a 0 is written per vertex, because LoadBinary expects one byte for each.
    for (std::uint16_t i = 0; i < m_usVertices; ++i)
        stream.WriteU8(m_pkFlags ? m_pkFlags[i] : 0);
}

bool NiLinesData::IsEqual(const NiObject* other) const
{
    if (!NiGeometryData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiLinesData*>(other);
    return NiSameArrays(m_pkFlags, o->m_pkFlags, m_usVertices);
}

void NiLinesData::DescribeFields(NiViewerStringArray& strings) const
{
    NiGeometryData::DescribeFields(strings);
    strings.Add(NewViewerPointerString("m_pkFlags", m_pkFlags));
}
