/*
 * Keeps a plane with a unit normal, so that the plane equation yields true distances, and carries
 * it from model to world space. The constructor and SetPlane normalise what they are given, and
 * Clone goes through SetPlane too, whereas LoadBinary takes the stored values as they are.
 */
#include "engine/collision/NiHalfSpaceBV.h"

#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NiHalfSpaceBV::NiHalfSpaceBV()
{
    m_kPlane.m_kNormal = NiPoint3::UNIT_Y;
}

NiHalfSpaceBV::NiHalfSpaceBV(const NiPoint3& point, const NiPoint3& normal) : m_kCenter(point)
{
    const float length = normal.Length();
    m_kPlane.m_kNormal = normal / length;
    // The normal must not be zero. Point (0, 3, 0) with normal (0, 2, 0) gives length 2, normal
    // (0, 1, 0) and constant 6 / 2 = 3.
    m_kPlane.m_fConstant = point.Dot(normal) / length;
}

void NiHalfSpaceBV::SetPlane(const NiPlaneEq& plane)
{
    const float length = plane.m_kNormal.Length();
    m_kPlane.m_kNormal = plane.m_kNormal / length;
    m_kPlane.m_fConstant = plane.m_fConstant / length;
}

NiBoundingVolume* NiHalfSpaceBV::CreateFromStream(NiSceneStream& stream)
{
    auto* volume = new NiHalfSpaceBV;
    volume->LoadBinary(stream);
    return volume;
}

void NiHalfSpaceBV::LoadBinary(NiSceneStream& stream)
{
    m_kPlane.LoadBinary(stream);
    m_kCenter.LoadBinary(stream);
}

void NiHalfSpaceBV::SaveBinary(NiSceneStream& stream) const
{
    // The base part goes first. LoadBinary does not read it, so the stream must already be past it
    // there.
    NiBoundingVolume::SaveBinary(stream);
    m_kPlane.SaveBinary(stream);
    m_kCenter.SaveBinary(stream);
}

void NiHalfSpaceBV::UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world)
{
    if (model.Type() != HALFSPACE_BV)
        return;
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(model).m_kPlane;
    m_kPlane.m_kNormal = world.m_kRotate * plane.m_kNormal;
    // Uses the rotated normal, so that line must come first. The plane y = 2 under scale 3 and a
    // move of (0, 1, 0) becomes 3 * 2 + 1 = 7.
    m_kPlane.m_fConstant = world.m_fScale * plane.m_fConstant + m_kPlane.m_kNormal.Dot(world.m_kTranslate);
}

NiBoundingVolume* NiHalfSpaceBV::CreateEmpty() const
{
    return new NiHalfSpaceBV;
}

NiBoundingVolume* NiHalfSpaceBV::Clone() const
{
    auto* clone = new NiHalfSpaceBV;
    clone->SetPlane(m_kPlane);
    clone->m_kCenter = m_kCenter;
    return clone;
}

void NiHalfSpaceBV::Copy(const NiBoundingVolume& other)
{
    if (other.Type() == HALFSPACE_BV)
        SetPlane(static_cast<const NiHalfSpaceBV&>(other).m_kPlane);
}

bool NiHalfSpaceBV::IsEqual(const NiBoundingVolume& other) const
{
    if (other.Type() != HALFSPACE_BV)
        return false;
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(other).m_kPlane;
    return m_kPlane.m_kNormal == plane.m_kNormal && m_kPlane.m_fConstant == plane.m_fConstant;
}

void NiHalfSpaceBV::AddViewerStrings(const char* name, NiViewerStringArray& strings) const
{
    strings.Add(NiFormatViewerString("%s = HALFSPACE_BV", name));
}
