// GraphicSystemImpl: which indication kinds an object asks for each frame, and showing them.
#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/IndicationSystem.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"

namespace
{
// Each frame an object's set-up variables are turned into kind indices, and the chosen kinds are
// shown as light rays, ground decals, marker objects and name plates. ShowIndications resolves a
// name, stores the index in the object's m_aiIndications and then calls ShowIndication with the
// slot number. That order matters, because ShowIndication reads the index back from the object. If
// the index yields no kind, the slot's own kind from the IndicationSystem is used.
constexpr float kSmallestMarker = 75.0f;

// The entry index named by the variable; an unknown name is emptied, and reported on the
// console the first time (then traced: every visitor in a mood may ask for it).
int32 ResolveIndication(IndicationSystem& system, WString& name)
{
    if (name.empty())
        return -1;
    const int32 index = system.FindKind(name);
    if (index < 0)
    {
        ErrorLog* log = ErrorAt(u"GraphicSystem", __LINE__);
        const char16_t* const text = u"invalid indication detected: #, resetting";
        if (system.m_ReportedUnknownKinds.insert(name).second)
            log->ConsoleFormat(text, name);
        else
            log->TraceFormat(text, name);
        // Empties the caller's string, so later tests of that string see no name. This has to come
        // after the insert and the logging, which still need the text.
        name.clear();
    }
    return index;
}

// A mark is held back only when terrain exists and reports the object's cell as blocked; without a
// CELL variable or a terrain the cell counts as free.
bool IsMarkCellFree(GameObject& object)
{
    const int32* cell = FindSetUpVariable<int32>(object, CELL);
    return !cell || !TerrainImpl::Exists() || !TerrainImpl::Instance()->IsCellBlocked(*cell);
}
} // namespace

void GraphicSystemImpl::ShowIndications(NiCamera* camera, GameObject* gameObject, GraphicObject* object)
{
    IndicationSystem* system = m_pIndicationSystem.get();
    if (!camera || !gameObject || !object || !system || m_bIndicationsHidden || GraphicHasNetworkMode(4))
        return;
    GameObject& g = *gameObject;
    const NiPoint3 eye = camera->GetWorldLocation();
    const uint32 id = g.GetId();

    if (!system->m_sMarkedObject.empty() && ToWide(system->m_sMarkedObject) == g.GetName() && IsMarkCellFree(g))
        ShowIndication(2, eye, object, id, -1.0f);
    // The size -1 means "not given": ShowIndication then works out the decal size from the
    // object's extents.
    ShowIndication(3, eye, object, id, -1.0f);

    if (WString* key = FindSetUpVariable<WString>(g, INDICATIONKEYVISUALISATION))
    {
        object->m_aiIndications[4] = ResolveIndication(*system, *key);
        ShowIndication(4, eye, object, id, -1.0f);
    }
    if (WString* layer = FindSetUpVariable<WString>(g, INDICATIONLAYERGEOMVISUALISATION))
    {
        object->m_aiIndications[5] = ResolveIndication(*system, *layer);
        const float* radius = FindSetUpVariable<float>(g, INDICATIONLAYERGEOMRADIUS);
        // The emptiness test relies on ResolveIndication having run first. With a radius of 300
        // and an unknown layer name, the name is now empty, so -1 is passed and the radius is not
        // applied to the slot's fallback kind.
        ShowIndication(5, eye, object, id, radius && !layer->empty() ? *radius : -1.0f);
    }
    if (WString* marker = FindSetUpVariable<WString>(g, INDICATIONOBJECTVISUALISATION))
    {
        object->m_aiIndications[6] = ResolveIndication(*system, *marker);
        ShowIndication(6, eye, object, id, -1.0f);
    }
    // Only a highlighted object asks for a quest marker: the slot's kind would otherwise
    // stand a marker on every object that carries the variable.
    if (const bool* quest = FindSetUpVariable<bool>(g, QUESTHIGHLIGHT))
    {
        object->m_aiIndications[8] = *quest ? system->FindKind(u"questmarker") : -1;
        if (*quest)
            ShowIndication(8, eye, object, id, -1.0f);
        else
            system->RemoveQuestMarker(id);
    }
}

// The parts of a kind are independent, so one call may show several. The name plate comes last
// because a failed owner lookup returns from the whole method.
void GraphicSystemImpl::ShowIndication(int32 kindNumber, const NiPoint3& cameraPosition, GraphicObject* object,
                                       uint32 id, float size)
{
    IndicationSystem* system = m_pIndicationSystem.get();
    if (!object || !system || kindNumber < 0 || kindNumber >= IndicationSystem::kSlotCount)
        return;
    const IndicationKind* kind = system->GetKind(object->m_aiIndications[static_cast<std::size_t>(kindNumber)]);
    if (!kind)
        kind = system->GetSlotKind(kindNumber);
    if (!kind)
    {
        // Slots 6 and 8 have marker objects kept under the object's id, so they must be removed by
        // id when no kind is left.
        if (kindNumber == 6)
            system->RemoveMarkerObject(id);
        else if (kindNumber == 8)
            system->RemoveQuestMarker(id);
        return;
    }

    // Fades out over the last fifth of the detail distance.
    const float d = object->m_fViewDistance;
    const float detail = object->m_afDistances[GraphicObject::kDistanceDetail];
    // With a detail distance of 1000, fading starts beyond 800: 900 gives 100 / 200 = 0.5, and
    // 1000 or more gives 0.
    const float fade = d > detail - 0.2f * detail ? std::max(0.0f, (detail - d) / (0.2f * detail)) : 1.0f;
    const NiPoint3& half = object->m_kDimension;
    const NiPoint3& position = object->m_kPosition;
    if (const LightRaySettings* ray = kind->m_pLightRay.get(); ray && ray->m_usSprite != 0 && m_pBillboardBatch)
    {
        const NiPoint3 foot(position.x, position.y, position.z + 2.0f * half.z + ray->m_fOffsetZ);
        m_pBillboardBatch->AddQuad(foot, ray->m_fWidth, ray->m_fHeight, cameraPosition,
                                   NiColorA(1.0f, 1.0f, 1.0f, ray->m_fAlpha * fade), kindNumber == 2, nullptr,
                                   ray->m_usSprite);
    }

    if (!kind->m_wsTextureLayer.empty())
    {
        float markerSize = size;
        // Written as a negated comparison so that a NaN size is also replaced, along with zero and
        // negative ones.
        if (!(markerSize > 0.0f))
        {
            // Extents of 90 and 120 give 150; 30 and 40 give 50, which is raised to 75. A positive
            // size from the caller skips this minimum.
            markerSize =
                half.x == 0.0f || half.y == 0.0f ? kSmallestMarker : std::sqrt(half.x * half.x + half.y * half.y);
            // A NaN extent gives the smallest marker, never a NaN one.
            if (!(markerSize >= kSmallestMarker))
                markerSize = kSmallestMarker;
        }
        system->AddGroundDecal(position, kind->m_wsTextureLayer, markerSize, fade);
    }
    if (kind->m_pObject)
    {
        if (kindNumber == 6)
            system->UpdateMarkerObject(id, *kind->m_pObject);
        else if (kindNumber == 8)
            system->UpdateQuestMarker(id, *kind->m_pObject);
    }
    if (kind->m_pName && kind->m_pName->m_bEnabled)
    {
        GameObjectPtr owner;
        if (!GameObjectManager::GetInstance()->GetObject(id, &owner) || !owner)
            return;
        GameObject& g = *owner;
        // The plate text is the target location for a portal, otherwise OBJECTNAME if set up,
        // otherwise the object's name.
        WString text = g.GetName();
        if (g.GetBoolVariable(PORTAL))
            text = g.GetVariable<WString>(TARGETLOCATION);
        else if (const WString* name = FindSetUpVariable<WString>(g, OBJECTNAME))
            text = *name;
        const NameVisualisationSettings& plate = *kind->m_pName;
        system->ShowName(NiPoint3(position.x, position.y, position.z + 2.0f * half.z + plate.m_fOffset), id, plate,
                         text);
    }
}
