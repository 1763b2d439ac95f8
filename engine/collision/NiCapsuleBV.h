#pragma once
// A capsule: the points within its radius of a segment along the axis through the
// centre; the extent is half the whole length, end caps included. The segment is derived
// and follows every change.
#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiCapsuleShape.h"

class NiCapsuleBV : public NiBoundingVolume
{
public:
    // A sphere of radius 1 at the origin (extent equal to the radius), axis along x.
    NiCapsuleBV() : NiCapsuleBV(1.0f, 1.0f, NiPoint3::ZERO, NiPoint3::UNIT_X) {}
    NiCapsuleBV(float radius, float extent, const NiPoint3& center, const NiPoint3& axis);

    const NiPoint3& GetCenter() const { return m_kCenter; }
    const NiPoint3& GetAxis() const { return m_kAxis; }
    float GetExtent() const { return m_fExtent; }
    float GetRadius() const { return m_kCapsule.m_fRadius; }
    const NiCapsuleShape& GetCapsule() const { return m_kCapsule; }

    static NiBoundingVolume* CreateFromStream(NiSceneStream& stream);

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return CAPSULE_BV; }
    void UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world) override;
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& other) override;
    // By segment and radius.
    bool IsEqual(const NiBoundingVolume& other) const override;
    void AddViewerStrings(const char* name, NiViewerStringArray& strings) const override;

private:
    void ComputeSegment();

    NiPoint3 m_kCenter;
    NiPoint3 m_kAxis;
    float m_fExtent;
    NiCapsuleShape m_kCapsule;
};
