#pragma once
// A sphere placed by a scene object (or at the world origin when there is none);
// particles bounce off its outside or, from within, off its inside.
#include "engine/main/NiPlacement.h"
#include "engine/particles/NiPSysCollider.h"

class NiAVObject;

class NiPSysSphericalCollider : public NiPSysCollider
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysSphericalCollider();
    NiPSysSphericalCollider(float bounce, bool spawnOnCollide, bool dieOnCollide,
                            NiPSysSpawnModifier* spawnModifier, NiAVObject* colliderObject, float radius);

    NiPSysCollider* FindImpact(float t0, float& impactTime, NiPSysData* data, std::uint16_t index) override;
    void Resolve(float t1, NiPSysData* data, std::uint16_t index) override;
    void Prepare() override;

    NiAVObject* GetColliderObject() const { return m_pkColliderObject; }
    void SetColliderObject(NiAVObject* object) { m_pkColliderObject = object; }
    float GetRadius() const { return m_fRadius; }
    void SetRadius(float radius) { m_fRadius = radius; }
    // The prepared sphere in the system's space.
    const NiPoint3& GetCenter() const { return m_kCenter; }
    float GetScaledRadius() const { return m_fScaledRadius; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    NiAVObject* m_pkColliderObject = nullptr;
    float m_fRadius = 1.0f;
    NiPoint3 m_kCenter;
    float m_fScaledRadius = 0.0f;
    float m_fRadiusSqr = 0.0f;
    bool m_bPrepared = false;
    NiPlacement m_kLastObjectWorld;
    NiPlacement m_kLastSystemWorld;
};
