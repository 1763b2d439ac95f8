// GraphicSystemImpl: whether an object is drawn in the pass being prepared, its distance and
// fade, and the walk into the objects attached to it.
#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "base/graphics/SceneWalkers.h"
#include "engine/main/NiCamera.h"

namespace
{
float LargestComponent(const NiPoint3& point)
{
    return std::max({point.x, point.y, point.z});
}

void SetVisibilityFlag(GraphicObject& object, uint32 flag, bool on)
{
    if (on)
        object.m_uiFlags |= flag;
    else
        object.m_uiFlags &= ~flag;
}

// The sprite step sees only the draw list: an object left out of it in the normal pass (beyond
// its hide distance, or drawn by its shader batch) queues its far billboard here.
void BillboardUnlisted(GraphicSystemImpl& system, GraphicObject& object, const NiCamera& camera, float distance)
{
    if (!(system.m_uRenderMode & GraphicSystemImpl::kRenderNormal) ||
        !(object.m_uiFlags & GraphicObject::kFlagHideByDistance))
        return;
    object.m_fViewDistance = distance;
    system.DrawFarBillboard(&object, camera.GetWorldLocation());
}

// Keeps an id on the walk's path while its object is updated.
class UpdatePathMark
{
public:
    UpdatePathMark(STDvector<uint32>& path, uint32 id) : m_path(path) { m_path.push_back(id); }
    ~UpdatePathMark() { m_path.pop_back(); }
    UpdatePathMark(const UpdatePathMark&) = delete;
    UpdatePathMark& operator=(const UpdatePathMark&) = delete;

private:
    STDvector<uint32>& m_path;
};
// What the walk decides for one object in the pass being prepared.
struct PassVisibility
{
    float d = 0.0f; // along the measuring camera's view
    float hide = 0.0f;
    float fadeRatio = 0.2f;
    bool drawn = false;
    bool drawnNormal = false;
    bool passDrawn = false;
    bool beyondHide = false;
    bool reached = false;
};

// In view and within its show distance: the stop, invisibility and visibility modes.
void JudgeInView(GameObject& g, const NiCamera& camera, const NiCamera& measure, bool inFrustum, bool& parentDrawn,
                 PassVisibility& v)
{
    const NiPoint3& translation = g.GetVariable<NiPoint3>(TRANSLATION);
    v.d = (translation - measure.GetWorldTranslate()).Dot(measure.GetWorldRotate().GetColumn(0));
    v.drawn = inFrustum;
    if (g.GetBoolVariable(HIDEONSTOP))
        v.drawn = !g.GetBoolVariable(STARTED);
    if (g.GetBoolVariable(INVISIBLE))
        v.drawn = parentDrawn = false;
    const NiPoint3& dimension = g.GetVariable<NiPoint3>(DIMENSION);
    if (v.drawn && g.m_uVisibilityMode != 0)
    {
        if (g.m_uVisibilityMode == 2)
        {
            g.m_fShowDistance = camera.GetViewFrustum().m_fNear + 1.1f * dimension.Length();
            v.drawn = g.m_fShowDistance >= v.d;
        }
        else
            v.drawn = g.m_fShowDistance + LargestComponent(dimension) >= v.d;
        v.reached = v.drawn;
    }
}

// The mirror pass leaves out what does not reflect, is far or is small.
void JudgeMirrorPass(GameObject& g, const GraphicSettings& settings, PassVisibility& v)
{
    v.passDrawn = !g.GetBoolVariable(NOREFLECTION);
    if (!v.passDrawn)
        return;
    v.fadeRatio = 0.3f;
    v.hide *= settings.mirrorHideDistFactor;
    const float size =
        LargestComponent(g.GetVariable<NiPoint3>(DIMENSION)) * (g.GetBoolVariable(ACTOR) ? 3.0f : 1.0f);
    if (v.d >= v.hide || size <= settings.mirrorObjMinSize)
        v.passDrawn = false;
}

// The shadow pass: shadow casters within their (shorter) distance.
void JudgeShadowPass(GameObject& g, const GraphicSettings& settings, const GraphicObject* object,
                     const GraphicObject* parent, PassVisibility& v)
{
    v.passDrawn = g.GetBoolVariable(SHADOW);
    const bool actor = g.GetBoolVariable(ACTOR);
    if (!actor && !parent)
        v.hide *= 0.8f;
    if (!actor && parent)
        return;
    if (v.d >= v.hide)
        v.passDrawn = false;
    else if (settings.cullShadowBySize && object && v.d > object->m_afDistances[GraphicObject::kDistanceFifth])
        v.passDrawn = false;
}

// The hide distance, a first drawing only in the normal pass, and the pass's own limits.
void JudgeInPass(uint32 renderMode, GameObject& g, const GraphicObject* object, const GraphicObject* parent,
                 bool parentDrawn, PassVisibility& v)
{
    const GraphicSettings& settings = GetGraphicSettings();
    const bool mirrorPass = (renderMode & GraphicSystemImpl::kRenderMirror) != 0;
    const bool shadowPass = (renderMode & GraphicSystemImpl::kRenderShadowMap) != 0;
    const bool unranged = g.GetBoolVariable(NORANGEDCULLING);
    if (v.drawn)
    {
        v.beyondHide = v.d >= v.hide && !unranged;
        if (v.beyondHide)
            v.drawn = false;
        if (object && object->m_bNotYetDrawn)
            v.drawn = v.drawn && (renderMode & GraphicSystemImpl::kRenderNormal) != 0;
    }
    v.drawnNormal = v.drawn;
    if (v.drawn && !unranged && mirrorPass)
        JudgeMirrorPass(g, settings, v);
    else if (v.drawn && !unranged && shadowPass)
        JudgeShadowPass(g, settings, object, parent, v);
    if (mirrorPass || shadowPass)
        v.drawn = v.passDrawn;
    v.reached = v.drawn || parentDrawn;
}

// The reached object: its distance, pass flags and fade, its place, the depth range and the
// draw list (or its far billboard when its batch draws it).
void ShowReached(GraphicSystemImpl& system, GameObject* gameObject, GraphicObject& object, NiCamera* camera,
                 NiCamera* measure, float time, GraphicObject* parent, bool parentDrawn, const PassVisibility& v)
{
    GameObject& g = *gameObject;
    const bool mirrorPass = (system.m_uRenderMode & GraphicSystemImpl::kRenderMirror) != 0;
    const bool shadowPass = (system.m_uRenderMode & GraphicSystemImpl::kRenderShadowMap) != 0;
    object.m_fViewDistance = v.d;
    if (time != object.m_fPassTime)
    {
        object.m_uiChangeFlags |= GraphicObject::kChangePassTime;
        object.m_fPassTime = time;
    }
    object.SetDistance(GraphicObject::kDistanceRange, g.m_fShowDistance);
    SetVisibilityFlag(object, GraphicObject::kFlagPreparingPass, mirrorPass || shadowPass);
    if (!mirrorPass && !shadowPass)
        object.SetDrawnInNormalPass(v.drawnNormal);
    SetVisibilityFlag(object, GraphicObject::kFlagDrawnInPass, v.passDrawn);
    system.ShowIndications(camera, gameObject, &object);
    // Fades out over the last part of the hide distance.
    const float fadeStart = v.hide - v.fadeRatio * v.hide;
    object.SetOpacity(v.d > fadeStart ? std::max(0.0f, (v.hide - v.d) / (v.fadeRatio * v.hide)) : 1.0f);
    system.SyncGraphicObject(&object, parent, gameObject, measure, parentDrawn);
    if (system.m_uRenderMode & GraphicSystemImpl::kRenderNormal)
    {
        float nearest = 0.0f, farthest = 0.0f;
        GetObjectDepthExtent(GameObjectPtr(gameObject), camera->GetWorldRotate().GetColumn(0),
                             camera->GetWorldTranslate(), nearest, farthest);
        system.m_fDepthNear = std::min(system.m_fDepthNear, nearest);
        system.m_fDepthFar = std::max(system.m_fDepthFar, farthest);
    }
    const bool inBatch = !system.m_bDebugView && GetGraphicSettings().batchRendering &&
                         (object.m_uiFlags & GraphicObject::kFlagBatched);
    if (!inBatch)
    {
        if (DrawEntry* entry = system.AppendDrawEntry())
            *entry = {&object, gameObject, static_cast<int32>(g.m_uRenderData[0]), g.m_uRenderData[1]};
    }
    else
        BillboardUnlisted(system, object, *camera, v.d);
}

// An object not reached leaves the pass (queueing its far billboard when only its hide
// distance took it out).
void HideUnreached(GraphicSystemImpl& system, GraphicObject& object, const NiCamera& camera, const PassVisibility& v)
{
    if (v.beyondHide)
        BillboardUnlisted(system, object, camera, v.d);
    // The shadow pass marks what it leaves out as its own: the mark of the pass before would
    // make the object count as drawn here after a normal pass and not after a mirror pass,
    // every other frame. (The mirror pass always follows a normal pass and keeps its answer.)
    if (system.m_uRenderMode & GraphicSystemImpl::kRenderShadowMap)
        object.m_uiFlags |= GraphicObject::kFlagPreparingPass;
    if (!(system.m_uRenderMode & (GraphicSystemImpl::kRenderMirror | GraphicSystemImpl::kRenderShadowMap)))
        object.SetDrawnInNormalPass(false);
    object.m_uiFlags &= ~GraphicObject::kFlagDrawnInPass;
}
} // namespace

void GraphicSystemImpl::UpdateObject(GameObjectManager* manager, GameObject* gameObject, GraphicObject* object,
                                     NiCamera* camera, float time, GraphicObject* parent, bool parentDrawn,
                                     NiCamera* distanceCamera)
{
    if (!gameObject || !camera)
        return;
    GameObject& g = *gameObject;
    // A loop of limb or child ids ends where an id comes round again.
    if (std::find(m_UpdatePath.begin(), m_UpdatePath.end(), g.GetId()) != m_UpdatePath.end())
        return;
    const UpdatePathMark mark(m_UpdatePath, g.GetId());
    NiCamera* measure = distanceCamera ? distanceCamera : camera;

    // Without a bounding sphere the object is its translation.
    const GameObject::Bound* bound = g.GetBound();
    const NiPoint3 centre = bound ? bound->m_kCenter : g.GetVariable<NiPoint3>(TRANSLATION);
    const float centreXYZ[3] = {centre.x, centre.y, centre.z};
    const bool inFrustum = IsSphereInSidePlanes(centreXYZ, bound ? bound->m_fRadius : 0.0f, *camera);
    PassVisibility v;
    v.hide = g.m_fHideDistance * m_fHideDistanceFactor;
    v.reached = inFrustum || parentDrawn;
    if (v.reached)
        JudgeInView(g, *camera, *measure, inFrustum, parentDrawn, v);
    if (v.reached)
        JudgeInPass(m_uRenderMode, g, object, parent, parentDrawn, v);

    if (v.reached && !object)
    {
        CreateSceneObject(GameObjectPtr(gameObject));
        return;
    }
    if (!object)
        return;
    if (v.reached)
        ShowReached(*this, gameObject, *object, camera, measure, time, parent, parentDrawn, v);
    else
    {
        HideUnreached(*this, *object, *camera, v);
        v.drawn = false;
    }

    UpdateAttached(manager ? manager : GameObjectManager::GetInstance(), g, object, camera, time, v.drawn, v.passDrawn);
    if (v.drawn)
        if (const STDvector<uint32>* layers = FindSetUpVariable<STDvector<uint32>>(g, LAYERIDLIST))
            SyncTextureLayers(*object, *layers, nullptr);
}

void GraphicSystemImpl::UpdateAttached(GameObjectManager* manager, GameObject& g, GraphicObject* object,
                                       NiCamera* camera, float time, bool drawn, bool passDrawn)
{
    const bool mirrorPass = (m_uRenderMode & kRenderMirror) != 0;
    const bool shadowPass = (m_uRenderMode & kRenderShadowMap) != 0;

    // Limbs: the children hanging on them, and the layers they lay on the node they hang from.
    for (uint32 limbId : IdListOf(g, LIMBIDLIST))
    {
        GameObjectPtr limb;
        if (!manager->GetObject(limbId, &limb) || !limb)
            continue;
        for (uint32 childId : IdListOf(*limb, CHILDIDLIST))
        {
            SceneEntry* entry = nullptr;
            if (m_SceneTable.GetAt(childId, entry) && entry->m_pGraphicObject)
                UpdateObject(manager, entry->m_spGameObject.Get(), entry->m_pGraphicObject, camera, time, object,
                             object->IsDrawnInPass(), nullptr);
        }
        const STDvector<uint32>* layers = FindSetUpVariable<STDvector<uint32>>(*limb, LAYERIDLIST);
        GraphicObject* limbGraphic = GetGraphicObject(limbId);
        const auto attachment = object->m_kAttachments.find(limbId);
        if (layers && limbGraphic && attachment != object->m_kAttachments.end())
            SyncTextureLayers(*limbGraphic, *layers, attachment->second.m_spAttachedNode);
    }

    // Children follow their parent's mark in this pass.
    for (uint32 childId : IdListOf(g, CHILDIDLIST))
    {
        SceneEntry* entry = nullptr;
        if (!m_SceneTable.GetAt(childId, entry) || !entry->m_spGameObject)
            continue;
        GraphicObject* child = entry->m_pGraphicObject;
        if (child)
        {
            if (!mirrorPass && !shadowPass)
                child->SetDrawnInNormalPass(object->IsDrawnInPass());
            SetVisibilityFlag(*child, GraphicObject::kFlagPreparingPass, mirrorPass || shadowPass);
            SetVisibilityFlag(*child, GraphicObject::kFlagDrawnInPass,
                              passDrawn && !(shadowPass && !(child->m_uiFlags & GraphicObject::kFlagShadow)));
            if (!child->IsDrawnInPass())
                continue;
        }
        if (!drawn)
            continue;
        GameObject& c = *entry->m_spGameObject;
        if (!m_bDebugView && !c.GetBoolVariable(GRAPHIC))
            continue;
        if (c.GetBoolVariable(MIRROROBJECT) || (mirrorPass && c.GetBoolVariable(NOREFLECTION)))
            continue;
        // An actor riding an actor plays in step with it; the request is consumed once met.
        if (bool* sync = FindSetUpVariable<bool>(c, SYNCWITHPARENT); sync && *sync && child &&
            object->m_iKind == GraphicObject::kKindActor && child->m_iKind == GraphicObject::kKindActor)
        {
            auto* own = dynamic_cast<GraphicObjectKFM*>(child);
            if (own && own->SyncAnimationWithParent(dynamic_cast<GraphicObjectKFM*>(object)))
                *sync = false;
        }
        UpdateObject(manager, &c, child, camera, time, object, object->IsDrawnInPass(), nullptr);
    }
}
