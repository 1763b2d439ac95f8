#pragma once
// The solid side of a plane: the points x with normal . x - constant >= 0. The centre is
// a point on the plane used only for drawing.
#include "engine/collision/NiBoundingVolume.h"
#include "engine/main/NiPlaneEq.h"

class NiHalfSpaceBV : public NiBoundingVolume
{
public:
    // The plane y = 0, solid above.
    NiHalfSpaceBV();
    // The plane through point with that normal (normalised).
    NiHalfSpaceBV(const NiPoint3& point, const NiPoint3& normal);

    const NiPlaneEq& GetPlane() const { return m_kPlane; }
    const NiPoint3& GetCenter() const { return m_kCenter; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return HALFSPACE_BV; }
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;

private:
    NiPlaneEq m_kPlane;
    NiPoint3 m_kCenter;
};
