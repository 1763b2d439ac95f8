#pragma once
// The solid side of a plane: the points x with normal . x - constant >= 0. The centre is
// a point on the plane used only for drawing; it does not follow world updates.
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
    // Normalises the plane.
    void SetPlane(const NiPlaneEq& plane);
    const NiPoint3& GetCenter() const { return m_kCenter; }

    static NiBoundingVolume* CreateFromStream(NiSceneStream& stream);

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return HALFSPACE_BV; }
    void UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world) override;
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;
    // The plane only.
    void Copy(const NiBoundingVolume& other) override;
    // By plane; the centre is not compared.
    bool IsEqual(const NiBoundingVolume& other) const override;
    void AddViewerStrings(const char* name, NiViewerStringArray& strings) const override;

private:
    NiPlaneEq m_kPlane;
    NiPoint3 m_kCenter;
};
