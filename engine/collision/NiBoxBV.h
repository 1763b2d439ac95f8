#pragma once
// An oriented box: centre, three unit axes forming a right-handed frame, and the three
// half-lengths along them.
#include "engine/collision/NiBoundingVolume.h"
#include "engine/main/NiPoint3.h"

class NiBoxBV : public NiBoundingVolume
{
public:
    // Unit extents at the origin, along the coordinate axes.
    NiBoxBV();
    NiBoxBV(const NiPoint3& extents, const NiPoint3& center, const NiPoint3& axis0, const NiPoint3& axis1,
            const NiPoint3& axis2);

    const NiPoint3& GetCenter() const { return m_kCenter; }
    const NiPoint3& GetAxis(int i) const { return m_akAxis[i]; }
    float GetExtent(int i) const { return m_afExtent[i]; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return BOX_BV; }
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;

private:
    NiPoint3 m_kCenter;
    NiPoint3 m_akAxis[3];
    float m_afExtent[3];
};
