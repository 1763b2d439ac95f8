#pragma once
// A bounding sphere.
#include "engine/collision/NiBoundingVolume.h"
#include "engine/main/NiBoundSphere.h"

class NiSphereBV : public NiBoundingVolume
{
public:
    // Radius 1 at the origin.
    NiSphereBV() : m_kSphere(NiPoint3::ZERO, 1.0f) {}
    NiSphereBV(float radius, const NiPoint3& center) : m_kSphere(center, radius) {}

    const NiBoundSphere& GetSphere() const { return m_kSphere; }
    void SetSphere(const NiBoundSphere& sphere) { m_kSphere = sphere; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return SPHERE_BV; }
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;

private:
    NiBoundSphere m_kSphere;
};
