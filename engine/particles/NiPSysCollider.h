#pragma once
// Base of the colliders: shapes that particles bounce off, die on or spawn at. The
// colliders of a system form a chain owned by one collider manager, which asks the chain
// each frame for every particle's earliest impact.
#include <cstdint>

#include "engine/main/NiObject.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class NiParticleSystem;
class NiPSysColliderManager;
class NiPSysData;
class NiPSysSpawnModifier;

class NiPSysCollider : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysCollider(float bounce, bool spawnOnCollide, bool dieOnCollide, NiPSysSpawnModifier* spawnModifier);
    ~NiPSysCollider() override;

    // The collider of the earliest impact of particle index within this chain, or null;
    // impactTime (the limit on entry, t0 + frame) is lowered to the impact's time.
    virtual NiPSysCollider* FindImpact(float t0, float& impactTime, NiPSysData* data,
                                       std::uint16_t index) = 0;
    // Applies the last found impact: the subclass turns the velocity, then the particle
    // moves to the impact point, spawns and dies as asked.
    virtual void Resolve(float t1, NiPSysData* data, std::uint16_t index);
    // Refreshes the shape in the system's space, then the rest of the chain.
    virtual void Prepare() = 0;

    float GetBounce() const { return m_fBounce; }
    void SetBounce(float bounce) { m_fBounce = bounce; }
    bool GetSpawnOnCollide() const { return m_bSpawnOnCollide; }
    void SetSpawnOnCollide(bool spawn) { m_bSpawnOnCollide = spawn; }
    bool GetDieOnCollide() const { return m_bDieOnCollide; }
    void SetDieOnCollide(bool die) { m_bDieOnCollide = die; }
    NiPSysSpawnModifier* GetSpawnModifier() const { return m_pkSpawnModifier; }
    void SetSpawnModifier(NiPSysSpawnModifier* spawn) { m_pkSpawnModifier = spawn; }
    NiPSysColliderManager* GetManager() const { return m_pkManager; }
    void SetManager(NiPSysColliderManager* manager) { m_pkManager = manager; }
    NiPSysCollider* GetNext() const { return m_spNext; }
    // Refused (false) when it would close a loop.
    bool SetNext(NiPSysCollider* next);
    const NiPoint3& GetCollisionPoint() const { return m_kCollisionPoint; }
    float GetCollisionTime() const { return m_fCollisionTime; }

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    // A chain that leads back to a collider already in it is cut at the repeat.
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    // Bounce 1, neither spawning nor dying.
    NiPSysCollider();
    // Copies the settings and clones the rest of the chain.
    void CopyMembers(NiPSysCollider* clone, NiCloneContext& context);
    // The chain rule: the rest of the chain's hit wins (it can only be earlier), else
    // own (this collider when its own test hit, or null).
    NiPSysCollider* WithRestOfChain(NiPSysCollider* own, float t0, float& impactTime, NiPSysData* data,
                                    std::uint16_t index);
    // Records a hit of this collider's own test.
    void Hit(float time, const NiPoint3& point, float& impactTime);
    void PrepareRest();
    // The particle system the manager works for, or null.
    NiParticleSystem* GetSystem() const;

    float m_fBounce = 1.0f;
    bool m_bSpawnOnCollide = false;
    bool m_bDieOnCollide = false;
    NiPSysSpawnModifier* m_pkSpawnModifier = nullptr;
    NiPoint3 m_kCollisionPoint;
    float m_fCollisionTime = 0.0f;
    NiPSysColliderManager* m_pkManager = nullptr;
    NiRefPtr<NiPSysCollider> m_spNext;
};
