#pragma once
// A particle effect in the scene graph: particles in an NiPSysData advanced each frame by
// an ordered list of modifiers (emitters, forces, colliders, age/death, bound update).
// Controllers add particles and set modifier parameters; the update controller, which runs
// last, calls UpdateSystem. In world space the particles keep world positions (divided by
// the parents' scale) while the system itself moves.
#include <cstdint>

#include "engine/main/NiParticles.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/main/NiStringMap.h"

class NiPSysData;
class NiPSysModifier;

class NiParticleSystem : public NiParticles
{
    NI_DECLARE_CLASS_INFO

public:
    // The time of a system that was never updated.
    static constexpr float kNeverUpdated = -3.4028235e38f;

    NiParticleSystem();
    NiParticleSystem(NiPSysData* data, bool worldSpace);
    ~NiParticleSystem() override;

    // Behind every modifier of equal or lower Order; replaces a same-named map entry.
    void AddModifier(NiPSysModifier* modifier);
    // Out of the list and (when it is the one under its name) the map; its owner is cleared.
    void RemoveModifier(NiPSysModifier* modifier);
    NiPSysModifier* GetModifierByName(const char* name) const;
    std::uint32_t GetModifierCount() const { return m_kModifierList.GetEndIndex(); }
    // In update order.
    NiPSysModifier* GetModifierAt(std::uint32_t index) const;

    // One simulation step to time: commits the added particles, resets when asked or when
    // time went back, and runs the active modifiers.
    virtual void UpdateSystem(float time);
    // Drops every particle; the next step has zero length.
    void ResetSystem();
    // Every modifier, active or not, sets up its state for the new particle.
    void InitializeNewParticle(std::uint16_t index);
    // The next UpdateSystem resets first.
    void RequestReset() { m_bResetSystem = true; }
    bool IsResetRequested() const { return m_bResetSystem; }
    float GetLastUpdateTime() const { return m_fLastUpdateTime; }

    bool GetWorldSpace() const { return m_bWorldSpace; }
    void SetWorldSpace(bool worldSpace) { m_bWorldSpace = worldSpace; }
    // The model data when it is particle-system data, else null.
    NiPSysData* GetPSysData() const;

    void SetUpdateFlags(bool& selective, bool transforms, bool& rigid) override;
    void PropagateDown(float time, bool runControllers) override;
    void PropagateDownSelected(float time) override;
    void PropagateDownRigid(float time) override;
    void ComputeWorldPlacement() override;
    void ComputeWorldBound() override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    // Copies the particle data and every modifier (in list order).
    void CopyMembers(NiParticleSystem* clone, NiCloneContext& context);

private:
    // Every entry of this system's name map has an equal modifier under its name in other.
    bool MapMatches(const NiParticleSystem& other) const;

    bool m_bWorldSpace = true;
    NiRefPtrArray<NiPSysModifier> m_kModifierList;
    NiTStringMap<NiPSysModifier*> m_kModifierMap{37};
    float m_fLastUpdateTime = kNeverUpdated;
    bool m_bResetSystem = false;
};
