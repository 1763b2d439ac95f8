/*
 * Adds a spawn flag and a plain pointer to another modifier to the state of the base particle
 * modifier. Because that pointer refers to a separate object, the class overrides ResolveLinks and
 * FinishClone alongside LoadBinary and MakeClone.
 */
#pragma once
// Ages every particle and removes those past their life span, optionally spawning
// children where they die.
#include "engine/particles/NiPSysModifier.h"

class NiPSysSpawnModifier;

class NiPSysAgeDeathModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysAgeDeathModifier() = default;
    NiPSysAgeDeathModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    bool GetSpawnOnDeath() const { return m_bSpawnOnDeath; }
    void SetSpawnOnDeath(bool spawn) { m_bSpawnOnDeath = spawn; }
    // Not counted: the system holds it.
    NiPSysSpawnModifier* GetSpawnModifier() const { return m_pkSpawnModifier; }
    void SetSpawnModifier(NiPSysSpawnModifier* modifier) { m_pkSpawnModifier = modifier; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    // Independent of the pointer below: neither setter touches the other field, so the flag can be
    // on while no spawn modifier is set.
    bool m_bSpawnOnDeath = false;
    NiPSysSpawnModifier* m_pkSpawnModifier = nullptr;
};
