#pragma once
// Base of every particle modifier and emitter. A particle system runs its active
// modifiers each update in ascending Order. Derived classes (the base layer's weather
// and effect modifiers among them) construct through (name, order) and override Update,
// InitializeNewParticle and ResetSimulation.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiAVObject;
class NiParticleSystem;
class NiPlacement;
class NiPSysData;

class NiPSysModifier : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // The name is copied (one must be given).
    NiPSysModifier(const char* name, std::uint32_t order);
    ~NiPSysModifier() override;

    // The per-frame work: time is the system's (scaled) time, data its particles.
    virtual void Update(float time, NiPSysData* data) = 0;
    // Sets up this modifier's own state for the particle its emitter just wrote.
    virtual void InitializeNewParticle(NiPSysData* data, std::uint16_t index);
    // Clears this modifier's time-dependent state.
    virtual void ResetSimulation();
    virtual void SetActive(bool active);

    const char* GetName() const { return m_pcName; }
    // Copied; the old name is freed.
    void SetName(const char* name);
    std::uint32_t GetOrder() const { return m_uiOrder; }
    // Before the modifier joins a system (the system keeps its list sorted as it adds).
    void SetOrder(std::uint32_t order) { m_uiOrder = order; }
    bool GetActive() const { return m_bActive; }
    // The owning system (not counted); the system sets it when it takes the modifier.
    NiParticleSystem* GetSystem() const { return m_pkSystem; }
    void SetSystem(NiParticleSystem* system) { m_pkSystem = system; }

    // The placement taking object's space into system's: Inverse(system world) * object
    // world; the object's own world placement without a system.
    static NiPlacement ObjectToSystem(const NiParticleSystem* system, const NiAVObject& object);

    // The copy of object made in this cloning, else object itself.
    static NiObject* ClonedObject(NiCloneContext& context, NiObject* object);
    static NiAVObject* ClonedObject(NiCloneContext& context, NiAVObject* object);
    // Both absent, or both present and equal by their own comparison (an object met again
    // inside its own comparison counts as equal).
    static bool SameObjects(const NiObject* a, const NiObject* b);

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    // The clone points to the clone of this modifier's system, or to none when the
    // system was not cloned with it.
    void FinishClone(NiCloneContext& context) override;

protected:
    // For the loader: no name, Order 0.
    NiPSysModifier();
    void CopyMembers(NiPSysModifier* clone, NiCloneContext& context);
    // The same for this modifier's own system.
    NiPlacement ObjectToSystem(const NiAVObject& object) const;

    char* m_pcName = nullptr;
    std::uint32_t m_uiOrder = 0;
    NiParticleSystem* m_pkSystem = nullptr;
    bool m_bActive = true;
};
