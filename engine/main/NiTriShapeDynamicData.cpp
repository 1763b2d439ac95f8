#include "engine/main/NiTriShapeDynamicData.h"

#include <algorithm>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriShapeDynamicData, NiTriShapeData)

NiTriShapeDynamicData::NiTriShapeDynamicData() = default;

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

void NiTriShapeDynamicData::LoadBinary(NiSceneStream& stream)
{
    NiTriShapeData::LoadBinary(stream);
    stream.ReadU16(m_usActiveVertices);
    stream.ReadU16(m_usActiveTriangles);
    if (m_usActiveVertices > m_usVertices || m_usActiveTriangles > m_usTriangles)
    {
        LogDropped("NiTriShapeDynamicData", "active counts");
        m_usActiveVertices = std::min(m_usActiveVertices, m_usVertices);
        m_usActiveTriangles = std::min(m_usActiveTriangles, m_usTriangles);
    }
}

void NiTriShapeDynamicData::SaveBinary(NiSceneStream& stream)
{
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
