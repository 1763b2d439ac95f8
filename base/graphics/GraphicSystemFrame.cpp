// GraphicSystemImpl: preparing a pass of the scene, the order of its draw list, and the
// ground points under the mouse.
#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DeepSeaVolumes.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/ScenePicker.h"
#include "base/graphics/SceneVisit.h"
#include "base/graphics/SpriteBatch.h"
#include "engine/main/NiCamera.h"

namespace
{
// The largest finite float. Together with a far limit of zero it forms an empty depth range, near
// above far, which the clamping to the frustum leaves as it is.
constexpr float kNoDepth = 3.4028235e38f;
constexpr uint16 kNoIconSprite = 0xFFFF;

// A strict weak order, unlike the truncated difference of the qsort comparators, which
// would let a sort run past the list: entry id ascending, view distance descending, NaN last.
bool FartherFirst(const DrawEntry& a, const DrawEntry& b)
{
    const float x = a.m_pGraphicObject->m_fViewDistance;
    const float y = b.m_pGraphicObject->m_fViewDistance;
    // NaN must be handled before the comparison. With NaN against 5 the result is false and with 5
    // against NaN true; two NaNs give false both ways and so count as equal.
    if (std::isnan(x))
        return false;
    if (std::isnan(y))
        return true;
    return x > y;
}

// Groups entries by id, farther ones first within a group. Entries (id 3, distance 10), (id 3, 40)
// and (id 2, 5) sort to (2, 5), (3, 40), (3, 10). The opaque pass walks the list from the end, so
// it draws the nearest of id 3 first.
bool DrawsBefore(const DrawEntry& a, const DrawEntry& b)
{
    const GraphicObject& x = *a.m_pGraphicObject;
    const GraphicObject& y = *b.m_pGraphicObject;
    if (x.m_iEntryId != y.m_iEntryId)
        return x.m_iEntryId < y.m_iEntryId;
    return FartherFirst(a, b);
}
} // namespace

// Fills and sorts the draw list that Draw then walks, so it has to run before Draw for the same
// pass. The render mode must already be set, because it decides which steps run. The result is
// false on every path and does not tell whether a pass was prepared.
bool GraphicSystemImpl::UpdateFrame(NiCamera* camera, float time, NiCamera* distanceCamera)
{
    (void)time;
    if (!camera || !m_b3DDrawing)
        return false;
    const float wind = PLANTSYSTEM()->m_fWindStrength;
    const bool normalPass = (m_uRenderMode & (kRenderMirror | kRenderShadowMap | kRenderDepthMap)) == 0;

    // Post-processing and the depth map follow the options only while there is a sky.
    if (normalPass)
    {
        const GraphicSettings& settings = GetGraphicSettings();
        const bool sky = !m_bSkyDisabled;
        if (m_pPostProcess)
        {
            m_pPostProcess->m_bDepthOfField = sky && settings.IsEnabled(kFeatureDepthOfField);
            m_pPostProcess->m_bVolumeLight = sky && settings.IsEnabled(kFeatureVolumeLight);
            m_pPostProcess->m_bVolumeLightShadow = sky && settings.IsEnabled(kFeatureVolumeLight);
        }
        DEPTHMAP()->m_bNeeded =
            sky && (settings.IsEnabled(kFeatureVolumeLight) || settings.IsEnabled(kFeatureDepthOfField));
        if (m_pIndicationSystem)
            m_pIndicationSystem->BeginFrame();
        if (m_pSpriteBatch)
            m_pSpriteBatch->BeginFrame();
    }

    // Cleared before the batch is handed to the deep-sea volumes; clearing it any later would
    // discard what they add.
    if (m_pBillboardBatch)
        m_pBillboardBatch->Clear();
    if (normalPass && m_fUnderwaterDepth > 0.0f && DEEP_SEA_VOLUMES()->m_bEnabled)
        DEEP_SEA_VOLUMES()->Update(m_pBillboardBatch.get(), camera, time);

    StartDrawCount();
    m_uDrawCursor = 0;
    if (m_uRenderMode & kRenderNormal)
    {
        m_fDepthNear = kNoDepth;
        m_fDepthFar = 0.0f;
    }

    GameObjectManager* manager = GameObjectManager::GetInstance();
    m_UpdatePath.clear();
    ForEachSceneEntry(
        [&](uint32, SceneEntry& entry)
        {
            GraphicObject* object = entry.m_pGraphicObject;
            GameObject* g = entry.m_spGameObject.Get();
            if (!object || !g)
                return;
            // Attached objects are reached through their parent.
            if (const uint32* parent = FindSetUpVariable<uint32>(*g, PARENTID); parent && *parent != 0)
                return;
            // The debug view also lets through objects whose GRAPHIC variable is false.
            if (!m_bDebugView && !g->GetBoolVariable(GRAPHIC))
                return;
            // The water surface is drawn by the reflection.
            if (g->GetBoolVariable(MIRROROBJECT))
                return;
            // Reset before UpdateObject, so no icon sprite from an earlier pass remains on the
            // object.
            g->m_usRenderData = kNoIconSprite;
            UpdateObject(manager, g, object, camera, wind, nullptr, false, distanceCamera);
        });

    if (m_uRenderMode & kRenderNormal)
    {
        // The range may only shrink to the frustum: with a frustum of 1 to 500, depths of 0.2 to
        // 800 become 1 to 500.
        const NiViewFrustum& frustum = camera->GetViewFrustum();
        if (m_fDepthFar > frustum.m_fFar)
            m_fDepthFar = frustum.m_fFar;
        if (frustum.m_fNear > m_fDepthNear)
            m_fDepthNear = frustum.m_fNear;
    }
    SortDrawList();
    // The icons (normal pass only) and far billboards of the listed objects; the walk leaves
    // the cursor at the end.
    const NiPoint3 eye = camera->GetWorldLocation();
    for (m_uDrawCursor = 0; m_uDrawCursor < m_uDrawCount; ++m_uDrawCursor)
    {
        const DrawEntry& entry = m_pDrawEntries[m_uDrawCursor];
        GraphicObject* object = entry.m_pGraphicObject;
        if (normalPass && object)
        {
            NiPoint3 above = object->m_kPosition;
            // The offset grows with the object's height: at z 10 with a height of 2 the icon point
            // lies at 14.5.
            above.z += 2.25f * object->m_kDimension.z;
            DrawObjectIcon(entry, above);
        }
        DrawFarBillboard(object, eye);
    }

    if (normalPass)
    {
        NiPoint3 point;
        bool found = false;
        int32 x = 0, y = 0;
        GraphicMousePosition(x, y);
        GetGroundPointAt(camera, x, y, 0.0f, point, found);
        // Stored before the focus system updates, so code run from there finds this pass's point.
        // Without a ray the point is the origin and the flag false.
        m_kMouseGroundPoint = point;
        m_bMouseGroundPointValid = found;
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->Update(time);
        if (m_pIndicationSystem)
            m_pIndicationSystem->ProcessRemovals();
    }
    return false;
}

void GraphicSystemImpl::SortDrawList()
{
    std::sort(m_pDrawEntries.get(), m_pDrawEntries.get() + m_uDrawCount, DrawsBefore);
}

// Reorders the same array in place and gives up the grouping by entry id. The late pass relies on
// this, and loops after it see the list far to near until SortDrawList runs again.
void GraphicSystemImpl::SortDrawListByDistance()
{
    std::sort(m_pDrawEntries.get(), m_pDrawEntries.get() + m_uDrawCount, FartherFirst);
}

bool GraphicSystemImpl::GetGroundPointUnderMouse(NiPoint3& point, float heightOffset)
{
    int32 x = 0;
    int32 y = 0;
    GraphicMousePosition(x, y);
    bool found = false;
    // Uses the master camera, whichever camera the current pass has. Without a camera system the
    // null camera yields false and a zero point.
    GetGroundPointAt(CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr, x, y, heightOffset,
                     point, found);
    return found;
}

void GraphicSystemImpl::GetGroundPointAt(NiCamera* camera, int32 x, int32 y, float heightOffset, NiPoint3& point,
                                         bool& found)
{
    // Both outputs are set before the early return, so callers never read stale values.
    point = NiPoint3(0.0f, 0.0f, 0.0f);
    found = false;
    NiPoint3 origin, direction;
    if (!camera || !camera->ScreenPointToRay(x, y, origin, direction))
        return;
    // Lifts the start of the ray, not the point found. The direction stays, so on flat ground an
    // offset of 2 moves the hit of a ray falling at 45 degrees 2 units farther away.
    origin.z += heightOffset;
    GetScenePicker()->PickPoint(point, origin, direction, found);
}
