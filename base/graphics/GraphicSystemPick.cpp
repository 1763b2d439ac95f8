// GraphicSystemImpl: which game object is seen at a window point, by pick colours or by ray.
#include <algorithm>
#include <utility>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/ColorPicker.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneVisit.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/PickingTarget.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderVariants.h"
#include "engine/collision/NiPicker.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"

namespace
{
// The chased object is not picked while the camera is this near to it.
constexpr float kChaseDistance = 320.0f;
const NiColorA kPickBlack(0.0f, 0.0f, 0.0f, 1.0f);
// What the view's last pass left on each object and the pick's own walk would overwrite.
constexpr uint32 kPickKeptPassMarks = GraphicObject::kFlagDrawnNormal | GraphicObject::kFlagDrawnPreviousNormal |
                                      GraphicObject::kFlagPreparingPass | GraphicObject::kFlagDrawnInPass;

void SetPickColor(const NiColorA& colour)
{
    const float value[4] = {colour.r, colour.g, colour.b, colour.a};
    GraphicSystemImpl::SetGlobalConstant("PickColor", sizeof value, value);
}

bool IsInPickWindow(const GameObject& g, NiCamera& camera)
{
    // Without a bounding sphere the object is its translation.
    const GameObject::Bound* bound = g.GetBound();
    NiPoint3 centre;
    if (bound)
        centre = bound->m_kCenter;
    else if (const NiPoint3* translation = FindSetUpVariable<NiPoint3>(const_cast<GameObject&>(g), TRANSLATION))
        centre = *translation;
    const float xyz[3] = {centre.x, centre.y, centre.z};
    return IsSphereInSidePlanes(xyz, bound ? bound->m_fRadius : 0.0f, camera);
}

bool IsSet(GameObject& g, HashKey key)
{
    const bool* value = FindSetUpVariable<bool>(g, key);
    return value && *value;
}

uint32 UIntOf(GameObject& g, HashKey key)
{
    const uint32* value = FindSetUpVariable<uint32>(g, key);
    return value ? *value : 0;
}

// The object the chase camera follows, unless the sky is off.
uint32 ChaseTarget(bool skyDisabled)
{
    if (skyDisabled)
        return 0;
    GameObjectPtr camera;
    if (!GameObjectManager::GetInstance()->GetObject(CAMERASYSTEM()->m_uiMasterId, &camera) || !camera)
        return 0;
    return IsSet(*camera, CHASEMODE) ? UIntOf(*camera, INTERACTORID) : 0;
}

bool IsExcluded(const GraphicObject& object, uint32 exclude)
{
    return exclude != 0 && object.m_ulObjectId == exclude && object.m_fViewDistance < kChaseDistance;
}
} // namespace

bool GraphicSystemImpl::InitializePicker()
{
    if (m_bColorPicking)
    {
        auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
        if (!renderer)
            return false;
        NiRefPtr<ColorPicker> picker = new ColorPicker(renderer);
        if (!picker->GetRenderTarget())
            return false;
        m_pPickingTarget = std::make_unique<PickingTarget>(picker);
    }
    return CreateEnginePicker();
}

bool GraphicSystemImpl::CreateEnginePicker()
{
    // Made whatever the switches: the scene holds the roots only while ray picking is in
    // use, and colour picking may be switched off after start-up.
    m_pRayPicker.reset();
    m_spRayPickingScene = new NiNode;
    m_pRayPicker = std::make_unique<NiPicker>();
    m_pRayPicker->m_spTarget = m_spRayPickingScene;
    m_pRayPicker->m_eHitMode = NiPicker::ALL_HITS;
    m_pRayPicker->m_eOrder = NiPicker::ORDERED;
    return true;
}

uint32 GraphicSystemImpl::PickObject(int32 x, int32 y)
{
    // 1. The master camera.
    CameraSystemImpl* cameras = CAMERASYSTEM();
    cameras->UpdateCameras();
    NiCamera* master = cameras->GetMasterCamera();
    return master ? PickAt(*master, x, y) : 0;
}

uint32 GraphicSystemImpl::PickAt(NiCamera& camera, int32 x, int32 y)
{
    // A point outside the window sees nothing.
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!renderer || x < 0 || y < 0)
        return 0;
    const D3DPRESENT_PARAMETERS& screen = renderer->GetPresentParameters();
    if (static_cast<uint32>(x) >= screen.BackBufferWidth || static_cast<uint32>(y) >= screen.BackBufferHeight)
        return 0;

    NiAVObject* node = nullptr;
    if (!m_bColorPicking)
    {
        // 12. Along the ray through the point.
        NiPoint3 origin, direction;
        // The roots keep their own placements; only the graph's bound follows them here.
        if (m_spRayPickingScene)
            m_spRayPickingScene->ComputeWorldBound();
        if (!m_pRayPicker || !camera.ScreenPointToRay(x, y, origin, direction) ||
            !m_pRayPicker->PickAlongRay(origin, direction, false) || m_pRayPicker->m_kHits.GetUsedCount() == 0)
            return 0;
        NiPickHit* hit = m_pRayPicker->m_kHits.GetAt(0);
        node = hit ? hit->m_spObject.Get() : nullptr;
    }
    else
    {
        // 3. Nothing while the target's device is lost.
        if (!m_pPickingTarget || m_pPickingTarget->IsDeviceLost())
            return 0;
        node = DrawPickColours(camera, x, y);
    }
    return PickedObjectId(node);
}

NiAVObject* GraphicSystemImpl::DrawPickColours(NiCamera& camera, int32 x, int32 y)
{
    // The walk below judges every object in the pick's narrow window. The marks the view's
    // pass left are given back after it: the next frame's mirror pass draws the batched
    // objects as that pass marked them, and a pick between two frames took them out of the
    // reflection (on a slow machine, where a pick falls between every two frames, for good).
    std::vector<std::pair<uint32, uint32>> passMarks;
    ForEachSceneEntry(
        [&](uint32 id, SceneEntry& entry)
        {
            if (entry.m_pGraphicObject)
                passMarks.emplace_back(id, entry.m_pGraphicObject->m_uiFlags & kPickKeptPassMarks);
        });

    // 4.-5. The chase target, fog off, the target begun.
    const uint32 exclude = ChaseTarget(m_bSkyDisabled);
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    weather->SetFogEnabled(false);
    PickingTarget& target = *m_pPickingTarget;
    target.BeginPick(&camera, x, y);
    NiCamera* pickCamera = &camera;

    // 6.-7. The top-level objects; attached ones are drawn after them.
    const float wind = PLANTSYSTEM()->m_fWindStrength;
    const bool iconsPickable = GetGraphicSettings().IsEnabled(kFeatureIcons) && !m_bIconsHidden && m_pBillboardBatch;
    m_uDrawCount = 0;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> deferred;
    m_UpdatePath.clear();
    ForEachSceneEntry(
        [&](uint32 id, SceneEntry& entry)
        {
            GraphicObject* object = entry.m_pGraphicObject;
            GameObject* g = entry.m_spGameObject.Get();
            if (!object || id == m_uTerrainObjectId || !g || !IsSet(*g, ACTIVE))
                return;
            if (UIntOf(*g, PARENTID) != 0)
            {
                deferred.push_back(id);
                return;
            }
            UpdateObject(manager, g, object, pickCamera, wind, nullptr, false, nullptr);
            uint16 iconSprite = 0;
            const bool icon =
                iconsPickable && g->m_uRenderData[0] != 0 &&
                GetIconSprite(static_cast<int32>(g->m_uRenderData[0]), g->m_uRenderData[1], iconSprite);
            if ((!object->IsDrawnInPass() && !icon) || IsExcluded(*object, exclude))
                return;
            if (!m_bPickAll && IsSet(*g, NOPICK))
                return;
            const bool inWindow = IsInPickWindow(*g, *pickCamera);
            if (!inWindow && !icon)
                return;
            const NiColorA colour = target.NextColor(object->m_spRoot);
            SetPickColor(colour);
            // A far object is its billboard, without its icon.
            if (object->IsBeyondHideDistance())
            {
                if (m_pBillboardBatch)
                    m_pBillboardBatch->DrawKeyedAlone(object->m_ulObjectId, pickCamera);
                return;
            }
            if (inWindow)
                DrawObjectForPicking(*object, *g, pickCamera, target);
            if (icon)
            {
                // The attachments' own colours may have replaced the object's.
                if (inWindow)
                    SetPickColor(colour);
                m_pBillboardBatch->DrawSpriteAlone(iconSprite, g->m_usRenderData, pickCamera);
            }
        });

    // 8. Attached objects, in the order met.
    for (const uint32 id : deferred)
    {
        GameObjectPtr g;
        GraphicObject* object = GetGraphicObject(id);
        if (!manager->GetObject(id, &g) || !g || IsSet(*g, NOPICK) || !IsInPickWindow(*g, *pickCamera) || !object ||
            !object->IsDrawnInPass() || IsExcluded(*object, exclude))
            continue;
        SetPickColor(target.NextColor(object->m_spRoot));
        if (!object->IsBeyondHideDistance())
            object->DrawForPicking(pickCamera, nullptr, kPickBlack);
        else if (m_pBillboardBatch)
            m_pBillboardBatch->DrawKeyedAlone(object->m_ulObjectId, pickCamera);
    }
    m_uDrawCount = 0;

    // 10. The terrain object; the ground viewer's tiles are picked through it as well.
    if (m_uTerrainObjectId != 0)
    {
        if (GraphicObject* terrain = GetGraphicObject(m_uTerrainObjectId))
        {
            SetPickColor(target.NextColor(terrain->m_spRoot));
            terrain->DrawForPicking(pickCamera, nullptr, kPickBlack);
        }
    }

    // 11. Fog back, the view's marks back, read back.
    if (m_bFogOn)
        weather->SetFogEnabled(true);
    for (const auto& [id, marks] : passMarks)
        if (GraphicObject* object = GetGraphicObject(id))
            object->m_uiFlags = (object->m_uiFlags & ~kPickKeptPassMarks) | marks;
    return target.EndPick();
}

void GraphicSystemImpl::DrawObjectForPicking(GraphicObject& object, GameObject& g, NiCamera* camera,
                                             PickingTarget& target)
{
    if (IsSpecialShader(static_cast<EShader>(object.m_iShader)))
        SetGlobalConstant("g_fSecondColorDecay", sizeof object.m_fDecay, &object.m_fDecay);
    // Attachments answer with colours of their own.
    if (IsSet(g, PICKATTACHMENTS))
        object.DrawForPicking(camera, &target, kPickBlack);
    else
        object.DrawForPicking(camera, nullptr, kPickBlack);
}

bool GraphicSystemImpl::IsNodePartOfHolderAbove(NiAVObject* node, uint32 partId) const
{
    for (NiAVObject* at = node ? node->GetParent() : nullptr; at; at = at->GetParent())
        if (const auto* idData = NiDynamicCast<NiIntegerExtraData>(at->FindExtraData("ID")))
        {
            const GraphicObject* holder = GetGraphicObject(static_cast<uint32>(idData->GetValue()));
            return holder && holder->m_kNodePaints.count(partId) != 0;
        }
    return false;
}

uint32 GraphicSystemImpl::PickedObjectId(NiAVObject* node)
{
    // 13. The first "ID" from the node up.
    const NiIntegerExtraData* idData = nullptr;
    NiAVObject* at = node;
    for (; at; at = at->GetParent())
        if ((idData = NiDynamicCast<NiIntegerExtraData>(at->FindExtraData("ID"))) != nullptr)
            break;
    if (!idData)
        return 0;
    uint32 id = static_cast<uint32>(idData->GetValue());
    // 14. Only what is in the scene, or a part that is a node of a scene object's model.
    if (!GetGraphicObject(id) && !IsNodePartOfHolderAbove(at, id))
        return 0;
    // 15. Up to the object reported; a loop of parents ends at the first id met again. A part
    // that picks itself stops the climb only where the game's state takes parts, so that a
    // click at the airport gives the airplane its fuselage belongs to.
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> seen{id};
    GameObjectPtr g;
    while (manager->GetObject(id, &g) && g)
    {
        if (IsSet(*g, PICKATTACHMENTS) && GraphicsHost::Get()->PicksPartItself(g))
            break;
        const uint32 parent = UIntOf(*g, PARENTID);
        if (parent == 0 || std::find(seen.begin(), seen.end(), parent) != seen.end())
            break;
        seen.push_back(parent);
        id = parent;
    }
    return id;
}
