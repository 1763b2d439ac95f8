/*
 * Holds one sphere by value behind the bounding volume interface, so the implicit copy constructor
 * is all that cloning needs. One instance can keep the model sphere while UpdateWorldData fills
 * another from it.
 */
#pragma once
// A bounding sphere.
#include "engine/collision/NiBoundingVolume.h"
#include "engine/main/NiBoundSphere.h"

class NiSphereBV : public NiBoundingVolume
{
public:
    // Radius 1 at the origin.
    NiSphereBV() : m_kSphere(NiPoint3::ZERO, 1.0f) {}
    // The radius comes first here but second in NiBoundSphere; it is stored unchecked.
    NiSphereBV(float radius, const NiPoint3& center) : m_kSphere(center, radius) {}

    const NiBoundSphere& GetSphere() const { return m_kSphere; }
    void SetSphere(const NiBoundSphere& sphere) { m_kSphere = sphere; }

    static NiBoundingVolume* CreateFromStream(NiSceneStream& stream);

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    // The tag compared before a volume is cast to NiSphereBV.
    int Type() const override { return SPHERE_BV; }
    void UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world) override;
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;
    void Copy(const NiBoundingVolume& other) override;
    bool IsEqual(const NiBoundingVolume& other) const override;
    void AddViewerStrings(const char* name, NiViewerStringArray& strings) const override;

private:
    NiBoundSphere m_kSphere;
};
