#pragma once
// An oriented box: centre, three unit axes forming a right-handed frame, and the three
// half-lengths along them.
#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiOrientedBox.h"

class NiBoxBV : public NiBoundingVolume
{
public:
    // Unit extents at the origin, along the coordinate axes.
    NiBoxBV() = default;
    NiBoxBV(const NiPoint3& extents, const NiPoint3& center, const NiPoint3& axis0, const NiPoint3& axis1,
            const NiPoint3& axis2);

    const NiOrientedBox& GetBox() const { return m_kBox; }
    void SetBox(const NiOrientedBox& box) { m_kBox = box; }
    const NiPoint3& GetCenter() const { return m_kBox.m_kCenter; }
    const NiPoint3& GetAxis(int i) const { return m_kBox.m_akAxis[i]; }
    float GetExtent(int i) const { return m_kBox.m_afExtent[i]; }
    // The outward normal of the feature the signs pick (per axis: -1 low face, +1 high
    // face, 0 neither). Axes square to the direction of approach take no part unless the
    // direction is zero. One axis gives that axis as it is; several give their unit sum;
    // none gives the zero vector. Written to normal and returned.
    const NiPoint3& GetFeatureNormal(NiPoint3& normal, int sign0, int sign1, int sign2,
                                     const NiPoint3& direction) const;

    static NiBoundingVolume* CreateFromStream(NiSceneStream& stream);

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return BOX_BV; }
    void UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world) override;
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& other) override;
    bool IsEqual(const NiBoundingVolume& other) const override;
    void AddViewerStrings(const char* name, NiViewerStringArray& strings) const override;

private:
    NiOrientedBox m_kBox;
};
