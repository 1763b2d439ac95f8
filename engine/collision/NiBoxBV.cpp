/*
 * Wraps an oriented box as a bounding volume: it streams, copies, compares and places the box, and
 * works out an outward normal from chosen faces. Methods that take another volume check its Type()
 * before casting, so a volume of another kind changes nothing and never compares equal.
 */
#include "engine/collision/NiBoxBV.h"

#include <cmath>

#include "engine/main/NiPlacement.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NiBoxBV::NiBoxBV(const NiPoint3& extents, const NiPoint3& center, const NiPoint3& axis0,
                 const NiPoint3& axis1, const NiPoint3& axis2)
{
    m_kBox.m_kCenter = center;
    m_kBox.m_akAxis[0] = axis0;
    m_kBox.m_akAxis[1] = axis1;
    m_kBox.m_akAxis[2] = axis2;
    m_kBox.m_afExtent[0] = extents.x;
    m_kBox.m_afExtent[1] = extents.y;
    m_kBox.m_afExtent[2] = extents.z;
}

NiBoundingVolume* NiBoxBV::CreateFromStream(NiSceneStream& stream)
{
    // The kind number has already been read. A short record is not noticed here;
    // NiBoundingVolume::CreateFromStream checks for it and deletes the volume.
    auto* volume = new NiBoxBV;
    volume->LoadBinary(stream);
    return volume;
}

void NiBoxBV::LoadBinary(NiSceneStream& stream)
{
    m_kBox.LoadBinary(stream);
}

void NiBoxBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    m_kBox.SaveBinary(stream);
}

void NiBoxBV::UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world)
{
    if (model.Type() != BOX_BV)
        return;
    const NiOrientedBox& box = static_cast<const NiBoxBV&>(model).m_kBox;
    m_kBox.m_kCenter = world.Apply(box.m_kCenter);
    for (int i = 0; i < 3; ++i)
    {
        // The axes are only rotated and the scale goes into the half-lengths: extent 1.5 under
        // scale 2 becomes 3.
        m_kBox.m_akAxis[i] = world.m_kRotate * box.m_akAxis[i];
        m_kBox.m_afExtent[i] = world.m_fScale * box.m_afExtent[i];
    }
}

NiBoundingVolume* NiBoxBV::CreateEmpty() const
{
    return new NiBoxBV;
}

NiBoundingVolume* NiBoxBV::Clone() const
{
    return new NiBoxBV(*this);
}

void NiBoxBV::Copy(const NiBoundingVolume& other)
{
    if (other.Type() == BOX_BV)
        m_kBox = static_cast<const NiBoxBV&>(other).m_kBox;
}

bool NiBoxBV::IsEqual(const NiBoundingVolume& other) const
{
    return other.Type() == BOX_BV && m_kBox == static_cast<const NiBoxBV&>(other).m_kBox;
}

void NiBoxBV::AddViewerStrings(const char* name, NiViewerStringArray& strings) const
{
    strings.Add(NiFormatViewerString("%s = BOX_BV", name));
}

const NiPoint3& NiBoxBV::GetFeatureNormal(NiPoint3& normal, int sign0, int sign1, int sign2,
                                          const NiPoint3& direction) const
{
    const int signs[3] = {sign0, sign1, sign2};
    const bool anyDirection = direction == NiPoint3::ZERO;
    // normal is cleared before the loop reads direction again, so the two must be different
    // objects.
    normal = NiPoint3::ZERO;
    int added = 0;
    for (int k = 0; k < 3; ++k)
    {
        const NiPoint3& axis = m_kBox.m_akAxis[k];
        if ((signs[k] != 1 && signs[k] != -1) ||
            !(anyDirection || std::fabs(direction.Dot(axis)) > 1.1920929e-7f))
            continue;
        // Signs 1, 0, -1 with a zero direction on the coordinate axes add up to (1, 0, -1),
        // normalized below to about (0.707, 0, -0.707).
        normal += axis * static_cast<float>(signs[k]);
        ++added;
    }
    if (added != 1)
        normal.Normalize();
    return normal;
}
