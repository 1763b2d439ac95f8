#pragma once
// The dynamic effects that reach an object: the lights in ascending effect index (no
// duplicates), the projected lights and shadows, and at most one environment map and one
// fog map. Lights go in by their effect type, texture effects by their texture mode. The
// state never keeps an effect alive; the nodes the effects are attached to do.
#include <cstdint>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NiDynamicEffect;

class NiDynamicEffectState : public NiRefObject
{
public:
    struct Item
    {
        NiDynamicEffect* m_pkEffect;
        Item* m_pkNext;
    };

    NiDynamicEffectState() = default;
    ~NiDynamicEffectState() override;
    NiDynamicEffectState(const NiDynamicEffectState&) = delete;
    NiDynamicEffectState& operator=(const NiDynamicEffectState&) = delete;

    // A new state with the same lists in the same order, sharing the effects.
    NiDynamicEffectState* Copy() const;
    // A new state with only the lights, in the same order.
    NiDynamicEffectState* CopyLights() const;
    // What geometry that only lights reach keeps: a state without texture effects as it
    // is, else a copy with its lights only.
    static NiRefPtr<NiDynamicEffectState> LightsOnly(NiDynamicEffectState* state);
    void AddEffect(NiDynamicEffect* effect);
    void RemoveEffect(NiDynamicEffect* effect);

    const Item* GetLightList() const { return m_pkLights; }
    const Item* GetProjectedLightList() const { return m_pkProjectedLights; }
    const Item* GetProjectedShadowList() const { return m_pkProjectedShadows; }
    NiDynamicEffect* GetEnvironmentMap() const { return m_pkEnvironmentMap; }
    NiDynamicEffect* GetFogMap() const { return m_pkFogMap; }
    bool HasTextureEffects() const { return m_bHasTextureEffects; }

private:
    static void Insert(Item*& list, NiDynamicEffect* effect);
    static bool Remove(Item*& list, NiDynamicEffect* effect);
    static Item* CopyList(const Item* list);
    static void FreeList(Item*& list);
    void UpdateTextureFlag();

    bool m_bHasTextureEffects = false;
    Item* m_pkLights = nullptr;
    Item* m_pkProjectedLights = nullptr;
    Item* m_pkProjectedShadows = nullptr;
    NiDynamicEffect* m_pkEnvironmentMap = nullptr;
    NiDynamicEffect* m_pkFogMap = nullptr;
};
