/*
 * Keeps a capsule in two forms: centre, axis and extent, which are stored and transformed, and the
 * segment with its radius, which GetCapsule hands out and IsEqual compares. Whatever changes the
 * first form must end in ComputeSegment, or copy both forms as Copy and Clone do.
 */
#include "engine/collision/NiCapsuleBV.h"

#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NiCapsuleBV::NiCapsuleBV(float radius, float extent, const NiPoint3& center, const NiPoint3& axis)
    : m_kCenter(center), m_kAxis(axis), m_fExtent(extent)
{
    m_kCapsule.m_fRadius = radius;
    ComputeSegment();
}

// The radius is taken off so that the caps fit inside the extent: extent 3 and radius 1 give half
// = 2, a segment from -2 to 2 along the axis. The direction spans the whole segment and relies on
// a unit axis; an extent equal to the radius leaves a single point, so a sphere.
void NiCapsuleBV::ComputeSegment()
{
    const float half = m_fExtent - m_kCapsule.m_fRadius;
    m_kCapsule.m_kAxis.m_kOrigin = m_kCenter - m_kAxis * half;
    m_kCapsule.m_kAxis.m_kDirection = m_kAxis * (2.0f * half);
}

NiBoundingVolume* NiCapsuleBV::CreateFromStream(NiSceneStream& stream)
{
    auto* volume = new NiCapsuleBV;
    volume->LoadBinary(stream);
    return volume;
}

void NiCapsuleBV::LoadBinary(NiSceneStream& stream)
{
    // Same order as SaveBinary writes after the base's part; the segment isn't stored.
    m_kCenter.LoadBinary(stream);
    m_kAxis.LoadBinary(stream);
    stream.ReadFloat(m_fExtent);
    stream.ReadFloat(m_kCapsule.m_fRadius);
    ComputeSegment();
}

void NiCapsuleBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    m_kCenter.SaveBinary(stream);
    m_kAxis.SaveBinary(stream);
    stream.WriteFloat(m_fExtent);
    stream.WriteFloat(m_kCapsule.m_fRadius);
}

void NiCapsuleBV::UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world)
{
    // A model of another type changes nothing. Otherwise the values come from the model volume and
    // not from the old world ones, so repeated updates don't drift.
    if (model.Type() != CAPSULE_BV)
        return;
    const auto& capsule = static_cast<const NiCapsuleBV&>(model);
    m_kCenter = world.Apply(capsule.m_kCenter);
    m_kAxis = world.m_kRotate * capsule.m_kAxis;
    m_fExtent = world.m_fScale * capsule.m_fExtent;
    m_kCapsule.m_fRadius = world.m_fScale * capsule.m_kCapsule.m_fRadius;
    ComputeSegment();
}

NiBoundingVolume* NiCapsuleBV::CreateEmpty() const
{
    return new NiCapsuleBV;
}

NiBoundingVolume* NiCapsuleBV::Clone() const
{
    return new NiCapsuleBV(*this);
}

void NiCapsuleBV::Copy(const NiBoundingVolume& other)
{
    if (other.Type() == CAPSULE_BV)
        *this = static_cast<const NiCapsuleBV&>(other);
}

bool NiCapsuleBV::IsEqual(const NiBoundingVolume& other) const
{
    return other.Type() == CAPSULE_BV && m_kCapsule == static_cast<const NiCapsuleBV&>(other).m_kCapsule;
}

void NiCapsuleBV::AddViewerStrings(const char* name, NiViewerStringArray& strings) const
{
    strings.Add(NiFormatViewerString("%s = CAPSULE_BV", name));
}
