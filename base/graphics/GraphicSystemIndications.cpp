// GraphicSystemImpl: which indication entry fills each slot of an object, and showing it.
#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemHost.h"
#include "base/graphics/SpriteBatch.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/IndicationSystem.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"

namespace
{
constexpr float kSmallestRing = 75.0f;

// The entry index named by the variable; an unknown name is reported once, as the
// variable is emptied.
int32 ResolveIndication(IndicationSystem& system, WString& name)
{
    if (name.empty())
        return -1;
    const int32 index = system.FindEntry(ToNarrow(name));
    if (index < 0)
    {
        ERROR()->At(WString(u"GraphicSystem"), __LINE__)->ConsoleFormat(u"invalid indication detected: #, resetting", name);
        name.clear();
    }
    return index;
}

bool IsMarkCellFree(GameObject& object)
{
    const int32* cell = FindSetUpVariable<int32>(object, CELL);
    return !cell || !TerrainImpl::Exists() || !TerrainImpl::Instance()->IsCellBlocked(*cell);
}
} // namespace

void GraphicSystemImpl::UpdateIndications(NiCamera* camera, GameObject* gameObject, GraphicObject* object)
{
    IndicationSystem* system = m_pIndicationSystem.get();
    if (!camera || !gameObject || !object || !system || GraphicHasNetworkMode(4))
        return;
    GameObject& g = *gameObject;
    const NiPoint3 eye = camera->GetWorldLocation();
    const uint32 id = g.GetId();

    if (!system->m_sMarkedObject.empty() && ToWide(system->m_sMarkedObject) == g.GetName() && IsMarkCellFree(g))
        DrawIndicationSlot(2, eye, object, id, -1.0f);
    DrawIndicationSlot(3, eye, object, id, -1.0f);

    if (WString* key = FindSetUpVariable<WString>(g, INDICATIONKEYVISUALISATION))
    {
        object->m_aiIndications[4] = ResolveIndication(*system, *key);
        DrawIndicationSlot(4, eye, object, id, -1.0f);
    }
    if (WString* ring = FindSetUpVariable<WString>(g, INDICATIONLAYERGEOMVISUALISATION))
    {
        object->m_aiIndications[5] = ResolveIndication(*system, *ring);
        const float* radius = FindSetUpVariable<float>(g, INDICATIONLAYERGEOMRADIUS);
        DrawIndicationSlot(5, eye, object, id, radius && !ring->empty() ? *radius : -1.0f);
    }
    if (WString* marker = FindSetUpVariable<WString>(g, INDICATIONOBJECTVISUALISATION))
    {
        object->m_aiIndications[6] = ResolveIndication(*system, *marker);
        DrawIndicationSlot(6, eye, object, id, -1.0f);
    }
    if (const bool* quest = FindSetUpVariable<bool>(g, QUESTHIGHLIGHT))
    {
        object->m_aiIndications[8] = *quest ? system->FindEntry("questmarker") : -1;
        DrawIndicationSlot(8, eye, object, id, -1.0f);
    }
}

void GraphicSystemImpl::DrawIndicationSlot(int32 slot, const NiPoint3& cameraPosition, GraphicObject* object,
                                           uint32 id, float radius)
{
    IndicationSystem* system = m_pIndicationSystem.get();
    if (!object || !system || slot < 0 || slot >= IndicationSystem::kSlotCount)
        return;
    const IndicationEntry* entry = system->GetEntry(object->m_aiIndications[static_cast<std::size_t>(slot)]);
    if (!entry)
        entry = system->GetDefaultEntry(slot);
    if (!entry)
    {
        if (slot == 6)
            system->RemoveObject(id);
        else if (slot == 8)
            system->RemoveQuestMarker(id);
        return;
    }

    // Fades out over the last fifth of the detail distance.
    const float d = object->m_fViewDistance;
    const float detail = object->m_afDistances[GraphicObject::kDistanceDetail];
    const float fade = d > detail - 0.2f * detail ? std::max(0.0f, (detail - d) / (0.2f * detail)) : 1.0f;
    const NiPoint3& half = object->m_kDimension;
    const NiPoint3& position = object->m_kPosition;
    if (entry->m_kSprite && m_pSpriteBatch)
    {
        const IndicationSprite& sprite = *entry->m_kSprite;
        BatchSprite out;
        out.m_uObjectId = id;
        out.m_uSpriteId = sprite.m_uSpriteId;
        out.m_kPosition = NiPoint3(position.x, position.y, position.z + 2.0f * half.z + sprite.m_fHeightOffset);
        out.m_fWidth = sprite.m_fWidth;
        out.m_fHeight = sprite.m_fHeight;
        out.m_kColour = NiColorA(1.0f, 1.0f, 1.0f, sprite.m_fAlpha * fade);
        out.m_kFacing = cameraPosition;
        out.m_bAlongLight = slot == 2;
        m_pSpriteBatch->AddSprite(out);
    }

    if (!entry->m_wsGroundTexture.empty())
    {
        float ringRadius = radius;
        if (!(ringRadius > 0.0f))
        {
            ringRadius = half.x == 0.0f || half.y == 0.0f ? kSmallestRing : std::sqrt(half.x * half.x + half.y * half.y);
            // A NaN extent gives the smallest ring, never a NaN one.
            if (!(ringRadius >= kSmallestRing))
                ringRadius = kSmallestRing;
        }
        system->AddGroundRing({id, entry->m_wsGroundTexture, position, ringRadius, fade});
    }
    if (entry->m_bObject)
    {
        if (slot == 6)
            system->PlaceObject(id);
        else if (slot == 8)
            system->PlaceQuestMarker(id);
    }
    if (entry->m_bNamePlate)
    {
        GameObjectPtr owner;
        if (!GameObjectManager::GetInstance()->GetObject(id, &owner) || !owner)
            return;
        GameObject& g = *owner;
        WString text = g.GetName();
        if (g.GetBoolVariable(PORTAL))
            text = g.GetVariable<WString>(TARGETLOCATION);
        else if (const WString* name = FindSetUpVariable<WString>(g, OBJECTNAME))
            text = *name;
        system->ShowNamePlate(
            {text, NiPoint3(position.x, position.y, position.z + 2.0f * half.z + entry->m_fNamePlateHeight)});
    }
}
