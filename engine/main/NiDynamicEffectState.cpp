#include "engine/main/NiDynamicEffectState.h"

#include "engine/main/NiDynamicEffect.h"

NiDynamicEffectState::~NiDynamicEffectState()
{
    FreeList(m_pkLights);
    FreeList(m_pkProjectedLights);
    FreeList(m_pkProjectedShadows);
}

void NiDynamicEffectState::Insert(Item*& list, NiDynamicEffect* effect)
{
    Item** at = &list;
    while (*at && (*at)->m_pkEffect->GetIndex() < effect->GetIndex())
        at = &(*at)->m_pkNext;
    if (*at && (*at)->m_pkEffect->GetIndex() == effect->GetIndex())
        return;
    *at = new Item{effect, *at};
}

bool NiDynamicEffectState::Remove(Item*& list, NiDynamicEffect* effect)
{
    for (Item** at = &list; *at; at = &(*at)->m_pkNext)
    {
        if ((*at)->m_pkEffect == effect)
        {
            Item* item = *at;
            *at = item->m_pkNext;
            delete item;
            return true;
        }
    }
    return false;
}

NiDynamicEffectState::Item* NiDynamicEffectState::CopyList(const Item* list)
{
    Item* head = nullptr;
    Item** tail = &head;
    for (; list; list = list->m_pkNext)
    {
        *tail = new Item{list->m_pkEffect, nullptr};
        tail = &(*tail)->m_pkNext;
    }
    return head;
}

void NiDynamicEffectState::FreeList(Item*& list)
{
    while (list)
    {
        Item* next = list->m_pkNext;
        delete list;
        list = next;
    }
}

void NiDynamicEffectState::UpdateTextureFlag()
{
    m_bHasTextureEffects = m_pkProjectedLights || m_pkProjectedShadows || m_pkEnvironmentMap || m_pkFogMap;
}

NiDynamicEffectState* NiDynamicEffectState::Copy() const
{
    auto* copy = new NiDynamicEffectState;
    copy->m_bHasTextureEffects = m_bHasTextureEffects;
    copy->m_pkLights = CopyList(m_pkLights);
    copy->m_pkProjectedLights = CopyList(m_pkProjectedLights);
    copy->m_pkProjectedShadows = CopyList(m_pkProjectedShadows);
    copy->m_pkEnvironmentMap = m_pkEnvironmentMap;
    copy->m_pkFogMap = m_pkFogMap;
    return copy;
}

void NiDynamicEffectState::AddEffect(NiDynamicEffect* effect)
{
    if (!effect)
        return;
    const int type = effect->GetEffectType();
    if (type >= NiDynamicEffect::AMBIENT_LIGHT && type <= NiDynamicEffect::SPOT_LIGHT)
        Insert(m_pkLights, effect);
    // Texture effects join by their texture mode, which their own class carries.
}

void NiDynamicEffectState::RemoveEffect(NiDynamicEffect* effect)
{
    if (!effect)
        return;
    if (!Remove(m_pkLights, effect) && !Remove(m_pkProjectedLights, effect) &&
        !Remove(m_pkProjectedShadows, effect))
    {
        if (m_pkEnvironmentMap == effect)
            m_pkEnvironmentMap = nullptr;
        if (m_pkFogMap == effect)
            m_pkFogMap = nullptr;
    }
    UpdateTextureFlag();
}
