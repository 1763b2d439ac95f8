/*
 * Keeps a polygon's vertex arrays and property set, and clones, streams and draws them. The three
 * arrays share one vertex count; positions exist whenever it is above 0, while texture coordinates
 * and colours may be null. Properties are streamed as links: LoadBinary reads the link numbers,
 * and ResolveLinks later puts the linked objects into the set.
 */
#include "engine/main/NiScreenPolygon.h"

#include <algorithm>

#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenPolygon, NiObject)

namespace
{
// Null stays null, so a missing optional array stays missing in the copy. The result comes from
// new[] and belongs to the caller.
template <class T> T* CopyOf(const T* values, std::uint16_t count)
{
    if (!values)
        return nullptr;
    T* copy = new T[count];
    std::copy(values, values + count, copy);
    return copy;
}

// Two missing arrays count as equal, but a missing one never equals a present one, even for a
// count of 0.
template <class T> bool SameArrays(const T* a, const T* b, std::uint16_t count)
{
    if (!a || !b)
        return !a && !b;
    return std::equal(a, a + count, b);
}
} // namespace

NiScreenPolygon::NiScreenPolygon() : m_spPropertyState(new NiPropertySet) {}

NiScreenPolygon::NiScreenPolygon(std::uint16_t vertexCount, const NiPoint3* vertices,
                                 const NiFloatPair* texCoords, const NiColorA* colors)
    : m_spPropertyState(new NiPropertySet)
{
    CopyArrays(vertexCount, vertices, texCoords, colors);
}

NiScreenPolygon::~NiScreenPolygon()
{
    // The renderer is told while the arrays and the renderer data pointer are still intact.
    NiRendererNotifyDrop::DropScreenPolygonData(this);
    FreeArrays();
}

// Resets the pointers and the count as well, so it can run again, and a load that stops early
// leaves an empty polygon.
void NiScreenPolygon::FreeArrays()
{
    delete[] m_pkVertex;
    delete[] m_pkTexture;
    delete[] m_pkColor;
    m_pkVertex = nullptr;
    m_pkTexture = nullptr;
    m_pkColor = nullptr;
    m_usVertices = 0;
}

// The given arrays must not be this polygon's own, since the old ones are freed before the
// copying. Without positions the count becomes 0, whatever was passed.
void NiScreenPolygon::CopyArrays(std::uint16_t vertexCount, const NiPoint3* vertices,
                                 const NiFloatPair* texCoords, const NiColorA* colors)
{
    FreeArrays();
    m_usVertices = vertices ? vertexCount : 0;
    m_pkVertex = CopyOf(vertices, m_usVertices);
    m_pkTexture = CopyOf(texCoords, m_usVertices);
    m_pkColor = CopyOf(colors, m_usVertices);
}

NiPropertySet* NiScreenPolygon::GetPropertyState() const
{
    return m_spPropertyState;
}

void NiScreenPolygon::Draw(NiRenderer& renderer)
{
    // The property and effect states are set before the draw call, so the polygon does not inherit
    // those of whatever was drawn before it.
    renderer.SetCurrentPropertyState(m_spPropertyState);
    renderer.SetCurrentEffectState(nullptr);
    renderer.DrawScreenPolygon(this);
}

NiObject* NiScreenPolygon::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiScreenPolygon;
    CopyMembers(clone, context);
    clone->CopyArrays(m_usVertices, m_pkVertex, m_pkTexture, m_pkColor);
    // Replaces the default set made by the constructor with a copy of this polygon's set, so
    // putting another property into one set leaves the other alone.
    clone->m_spPropertyState = new NiPropertySet(*m_spPropertyState);
    return clone;
}

void NiScreenPolygon::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    FreeArrays();
    std::uint16_t count = 0;
    stream.ReadU16(count);
    // Twelve bytes are the three floats of a position. A refused count returns before m_usVertices
    // is set, so the count never exceeds what was allocated.
    if (!stream.CheckCount(count, 12))
        return;
    m_usVertices = count;
    m_pkVertex = new NiPoint3[count];
    for (std::uint16_t i = 0; i < count; ++i)
        m_pkVertex[i].LoadBinary(stream);
    // The flag is read first in any case; if the count check then fails, the array stays null and
    // the polygon goes without texture coordinates. Colours below work alike.
    if (stream.ReadFlag() && stream.CheckCount(count, 8))
    {
        m_pkTexture = new NiFloatPair[count];
        for (std::uint16_t i = 0; i < count; ++i)
            m_pkTexture[i].LoadBinary(stream);
    }
    if (stream.ReadFlag() && stream.CheckCount(count, 16))
    {
        m_pkColor = new NiColorA[count];
        for (std::uint16_t i = 0; i < count; ++i)
            m_pkColor[i].LoadBinary(stream);
    }
    stream.ReadLinkIDList();
}

void NiScreenPolygon::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    const std::uint32_t count = stream.NextLinkCount();
    for (std::uint32_t i = 0; i < count; ++i)
        if (NiProperty* property = stream.NextLinkedObject<NiProperty>())
            m_spPropertyState->SetProperty(property);
}

bool NiScreenPolygon::RegisterForSave(NiSceneStream& stream)
{
    // When the base returns false the properties are not registered from here.
    if (!NiObject::RegisterForSave(stream))
        return false;
    for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
        if (NiProperty* property = m_spPropertyState->GetProperty(type))
            property->RegisterForSave(stream);
    return true;
}

void NiScreenPolygon::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteU16(m_usVertices);
    for (std::uint16_t i = 0; i < m_usVertices; ++i)
        m_pkVertex[i].SaveBinary(stream);
    stream.WriteBool(m_pkTexture != nullptr);
    for (std::uint16_t i = 0; m_pkTexture && i < m_usVertices; ++i)
        m_pkTexture[i].SaveBinary(stream);
    stream.WriteBool(m_pkColor != nullptr);
    for (std::uint16_t i = 0; m_pkColor && i < m_usVertices; ++i)
        m_pkColor[i].SaveBinary(stream);
    // A link is written for every property type, with null for a type that has none, so the number
    // of links always equals the count in front of them. ResolveLinks walks the same list.
    stream.WriteU32(NiPropertySet::kTypeCount);
    for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
        stream.WriteLinkIndex(m_spPropertyState->GetProperty(type));
}

bool NiScreenPolygon::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* polygon = static_cast<const NiScreenPolygon*>(other);
    // The counts are compared first, because std::equal then reads that many positions from the
    // other polygon. With a count of 0 nothing is read and null positions do no harm.
    if (m_usVertices != polygon->m_usVertices ||
        !std::equal(m_pkVertex, m_pkVertex + m_usVertices, polygon->m_pkVertex) ||
        !SameArrays(m_pkTexture, polygon->m_pkTexture, m_usVertices) ||
        !SameArrays(m_pkColor, polygon->m_pkColor, m_usVertices))
        return false;
    for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
        if (m_spPropertyState->GetProperty(type) != polygon->m_spPropertyState->GetProperty(type))
            return false;
    return true;
}

void NiScreenPolygon::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiScreenPolygon"));
    strings.Add(NewViewerUShortString("m_usVertices", m_usVertices));
    strings.Add(NewViewerPointerString("m_pkVertex", m_pkVertex));
    strings.Add(NewViewerPointerString("m_pkTexture", m_pkTexture));
    strings.Add(NewViewerPointerString("m_pkColor", m_pkColor));
    for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
        if (const NiProperty* property = m_spPropertyState->GetProperty(type))
            strings.Add(NewViewerPointerString(property->GetTypeRecord()->GetName(), property));
}
