// CFocusSystemImpl: the influence circles of the selected object and of the others of its
// kind, rebuilt by a timer handler while the area visualisation is on.
#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/TerrainCellLayer.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"

namespace
{
NiPoint3 InfluencePoint(const cPosition& position)
{
    return NiPoint3(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
}

// The first emitter target of an object; null without a list (an empty list gives "").
const String* FirstEmitterTarget(GameObject& object, bool& hasList)
{
    static const String kNone;
    const STDvector<String>* targets = FindSetUpVariable<STDvector<String>>(object, EMITTERTARGET);
    hasList = targets != nullptr;
    if (!targets)
        return nullptr;
    return targets->empty() ? &kNone : &targets->front();
}
} // namespace

void CFocusSystemImpl::EnableAreaVisualisation()
{
    // A second registration would rebuild the circles twice per interval.
    if (m_bAreaVisualisation)
        return;
    GraphicRegisterTimerCallback(kInfluenceHandler,
                                 NewCallback<MethodCallback1Param<CFocusSystemImpl, bool, const EventData&>>(
                                     this, &CFocusSystemImpl::UpdateAreaVisualisation),
                                 5);
    m_bAreaVisualisation = true;
}

void CFocusSystemImpl::DisableAreaVisualisation()
{
    // The markers leave the scene, far below the ground.
    for (Marker& marker : m_kMarkers)
    {
        GameObject* object = marker.m_spGameObject.Get();
        if (!object)
            continue;
        if (NiPoint3* translation = FindSetUpVariable<NiPoint3>(*object, TRANSLATION))
        {
            *translation = NiPoint3(1.0f, 1.0f, -100000.0f);
            object->SetVariableChanged<NiPoint3>(TRANSLATION);
        }
        if (object->GetBound())
            object->UpdateBound();
        GraphicSystemImpl* system = GetGraphicSystem();
        if (marker.m_pGraphicObject && system)
            system->SyncGraphicObject(marker.m_pGraphicObject, nullptr, object, nullptr, true);
    }
    GraphicUnregisterTimerCallback(kInfluenceHandler);
    m_bAreaVisualisation = false;
}

bool CFocusSystemImpl::UpdateAreaVisualisation(const EventData& /*event*/)
{
    GameObjectPtr selected;
    if (m_uiFocusId == 0 || !m_pOwnInfluence || !m_pOtherInfluence || !GameObjectManager::Exists())
        return false;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    if (!manager->GetObject(m_uiFocusId, &selected) || !selected)
        return false;
    m_pOwnInfluence->ClearRegions();
    m_pOtherInfluence->ClearRegions();
    if (!selected->HasInfluence())
        return false;

    const NiPoint3* translation = FindSetUpVariable<NiPoint3>(*selected, TRANSLATION);
    const NiPoint3 centre = translation ? *translation : NiPoint3();
    bool hasList = false;
    const String* ownTarget = FirstEmitterTarget(*selected, hasList);
    const String emitter = ownTarget ? *ownTarget : String();
    m_pOwnInfluence->m_kCentre = centre;
    m_pOtherInfluence->m_kCentre = centre;

    const String* kind = FindSetUpVariable<String>(*selected, KIND);
    STDvector<uint32> ids;
    CollectObjectsOfKind(ids, *manager, selected->GetFolder(), kind ? *kind : String());
    for (uint32 id : ids)
    {
        GameObjectPtr other;
        if (!manager->GetObject(id, &other) || !other || !other->HasInfluence())
            continue;
        // Emitters show only the circles that feed the same target.
        const String* target = FirstEmitterTarget(*other, hasList);
        if (hasList && *target != emitter)
            continue;
        m_pOtherInfluence->AddRegion(InfluencePoint(other->GetPosition()), other->GetInfluenceRadius());
    }

    const cPosition* position = FindSetUpVariable<cPosition>(*selected, POSITION);
    const cPosition own = selected->GetBoolVariable(GRAVITYMODE) || !position ? selected->GetPosition() : *position;
    m_pOwnInfluence->AddRegion(InfluencePoint(own), selected->GetInfluenceRadius());
    return false;
}

void CFocusSystemImpl::GetInfluenceCentre(GameObjectPtr object, NiPoint3& out)
{
    if (!object)
        return;
    out = InfluencePoint(object->GetPosition());
    const float r = object->GetInfluenceRadius();
    if (const NiPoint3* offset = FindSetUpVariable<NiPoint3>(*object, INFLUENCEOFFSET))
        out += *offset;
    if (TerrainImpl::Exists())
        ClampToTerrain(out, r, TERRAINIMPL()->GetWorldSize());
}

void CFocusSystemImpl::ClampToTerrain(NiPoint3& centre, float r, float side)
{
    // The lower bound last: a circle wider than the terrain starts at its edge.
    const float b = side - 1.0f;
    if (centre.x + r > b)
        centre.x = b - r;
    if (centre.y + r > b)
        centre.y = b - r;
    if (centre.x - r < 0.0f)
        centre.x = r;
    if (centre.y - r < 0.0f)
        centre.y = r;
}

void CFocusSystemImpl::CollectObjectsOfKind(STDvector<uint32>& ids, GameObjectManager& manager,
                                            const WString& folder, const String& kind)
{
    const auto collect = [&](const GameObjectTable& objects) {
        for (const auto& [id, object] : objects)
        {
            if (!object)
                continue;
            const String* own = FindSetUpVariable<String>(*object, KIND);
            if (own && *own == kind)
                ids.push_back(id);
        }
    };
    if (folder.empty())
        collect(manager.m_Objects);
    else if (const auto found = manager.m_FolderIndex.find(folder); found != manager.m_FolderIndex.end())
        collect(found->second);
    // The tables are unordered: the circles come in id order.
    std::sort(ids.begin(), ids.end());
}
