#pragma once
// A capsule: the points within its radius of a segment along the axis through the
// centre; the extent is half the whole length, end caps included.
#include "engine/collision/NiBoundingVolume.h"
#include "engine/main/NiPoint3.h"

class NiCapsuleBV : public NiBoundingVolume
{
public:
    // A sphere of radius 1 at the origin (extent equal to the radius), axis along x.
    NiCapsuleBV() : NiCapsuleBV(1.0f, 1.0f, NiPoint3::ZERO, NiPoint3::UNIT_X) {}
    NiCapsuleBV(float radius, float extent, const NiPoint3& center, const NiPoint3& axis)
        : m_kCenter(center), m_kAxis(axis), m_fExtent(extent), m_fRadius(radius)
    {
    }

    const NiPoint3& GetCenter() const { return m_kCenter; }
    const NiPoint3& GetAxis() const { return m_kAxis; }
    float GetExtent() const { return m_fExtent; }
    float GetRadius() const { return m_fRadius; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return CAPSULE_BV; }
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;

private:
    NiPoint3 m_kCenter;
    NiPoint3 m_kAxis;
    float m_fExtent;
    float m_fRadius;
};
