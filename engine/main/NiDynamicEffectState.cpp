/*
 * Sorts effects into lists and single slots by what they do to a surface. AddEffect picks the
 * place from the effect type or texture mode, and RemoveEffect searches by pointer. The list nodes
 * belong to the state and are copied and freed with it, while the effects are merely pointed to.
 * Changes to the texture places end in UpdateTextureFlag, on whose result LightsOnly relies.
 */
#include "engine/main/NiDynamicEffectState.h"

#include <cassert>

#include "engine/main/NiDynamicEffect.h"
#include "engine/main/NiTextureEffect.h"

NiDynamicEffectState::~NiDynamicEffectState()
{
    FreeList(m_pkLights);
    FreeList(m_pkProjectedLights);
    FreeList(m_pkProjectedShadows);
}

void NiDynamicEffectState::Insert(Item*& list, NiDynamicEffect* effect)
{
    // at points to the link to be changed, so the head needs no special case. Inserting index 3
    // into 2, 5 stops at the link that holds 5 and gives 2, 3, 5.
    Item** at = &list;
    while (*at && (*at)->m_pkEffect->GetIndex() < effect->GetIndex())
        at = &(*at)->m_pkNext;
    // An equal index means the effect is already listed, which makes adding it twice harmless.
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

// Appending through the tail link keeps the order, so the copy is already sorted for later calls
// to Insert.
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
        // The next pointer is read before the node is deleted. The caller's head ends up null
        // because list is a reference.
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

// The texture flag keeps its default of false, which is right for a state with no texture places
// filled.
NiDynamicEffectState* NiDynamicEffectState::CopyLights() const
{
    auto* copy = new NiDynamicEffectState;
    copy->m_pkLights = CopyList(m_pkLights);
    return copy;
}

// A state without texture effects is returned itself, not copied, so a change made through the
// result shows in the original. Null gives a null pointer.
NiRefPtr<NiDynamicEffectState> NiDynamicEffectState::LightsOnly(NiDynamicEffectState* state)
{
    if (state && state->HasTextureEffects())
        return state->CopyLights();
    return state;
}

void NiDynamicEffectState::AddEffect(NiDynamicEffect* effect)
{
    if (!effect)
        return;
    // Whoever adds an effect keeps it alive longer than the state (no reference here).
    assert(effect->GetRefCount() > 0);
    const int type = effect->GetEffectType();
    if (type >= NiDynamicEffect::AMBIENT_LIGHT && type <= NiDynamicEffect::SPOT_LIGHT)
    {
        // Lights do not affect the texture flag, so this path can leave before the update at the
        // end.
        Insert(m_pkLights, effect);
        return;
    }
    // This check guards the cast below; an effect that is neither a light nor a texture effect is
    // ignored.
    if (!NiIsOfClass(NiTextureEffect::ms_kClassInfo, effect))
        return;
    switch (static_cast<NiTextureEffect*>(effect)->GetTextureMode())
    {
    case NiTextureEffect::PROJECTED_LIGHT:
        Insert(m_pkProjectedLights, effect);
        break;
    case NiTextureEffect::PROJECTED_SHADOW:
        Insert(m_pkProjectedShadows, effect);
        break;
    case NiTextureEffect::ENVIRONMENT_MAP:
        // The single slots are not ordered by index: the last map added replaces the one before.
        m_pkEnvironmentMap = effect;
        break;
    case NiTextureEffect::FOG_MAP:
        m_pkFogMap = effect;
        break;
    default:
        return;
    }
    UpdateTextureFlag();
}

void NiDynamicEffectState::RemoveEffect(NiDynamicEffect* effect)
{
    if (!effect)
        return;
    // The search ignores the current texture mode, so an effect is found even if its mode changed
    // after it was added. The slots are looked at when none of the lists held it.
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
