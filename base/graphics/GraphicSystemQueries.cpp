// Questions about the scene: the shadow camera fitted around the pass's casters, the size
// of an object's model, the counts and memory figures of the statistics, and the arrow
// markers of the debug commands.
#include <algorithm>

#include "base/graphics/BillboardBatch.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/FrameRateDisplay.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicStatistics.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/PickingTarget.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "base/graphics/SceneVisit.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/SpriteBatch.h"
#include "base/graphics/SpriteRepository.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/collision/NiPicker.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiViewFrustum.h"

namespace
{
// Bytes of the shadow maps, the depth map and the water mirror's texture.
uint32 RenderTargetBytes()
{
    // Summed in 64 bits because the products outgrow 32: two 32-bit maps of size 16384 come to
    // 2^34 bits before the division by 8.
    uint64 bytes = 0;
    if (ShadowMapping::Exists())
    {
        const ShadowMapping* shadows = SHADOWMAPPING();
        // The format indexes kFormats on the next step, so a value outside the table has to be
        // ruled out first.
        if (shadows->m_bInitialized && shadows->m_iFormat >= 0 && shadows->m_iFormat < ShadowMapping::kFormatCount)
        {
            // Two maps of the size.
            const uint64 size = shadows->m_uiMapSize;
            // For example 32 bits per texel at size 2048 give 32 * 2048 * 2048 * 2 / 8 = 33554432
            // bytes.
            bytes += uint64{ShadowMapping::kFormats[shadows->m_iFormat].bitsPerTexel} * size * size * 2 / 8;
        }
    }
    if (DepthMap::Exists())
    {
        const DepthMap* depth = DEPTHMAP();
        // Width and height are signed; a negative one would turn into a huge count in the cast to
        // uint64.
        if (depth->m_bInitialized && depth->m_iFormat >= 0 && depth->m_iWidth > 0 && depth->m_iHeight > 0)
            bytes += uint64{DepthMap::kBitsPerTexel} * uint64(depth->m_iWidth) * uint64(depth->m_iHeight) / 8;
    }
    if (MirrorWater::Exists() && MIRRORWATER()->m_spRenderTarget)
    {
        const uint64 size = MIRRORWATER()->m_usTargetSize;
        bytes += size * size * 4;
    }
    // Held at the largest uint32, so that an oversized total does not wrap round to a small
    // figure.
    return static_cast<uint32>(std::min<uint64>(bytes, 0xFFFFFFFFu));
}

// The arrow marker: a shaft along x with its head, an upright and a cross stroke.
const float kMarkerStrokes[10][3] = {
    {0.0f, 0.0f, 4.0f},   {150.0f, 0.0f, 4.0f}, {150.0f, 0.0f, 4.0f},  {105.0f, 30.0f, 4.0f}, {150.0f, 0.0f, 4.0f},
    {105.0f, -30.0f, 4.0f}, {0.0f, 0.0f, -18.5f}, {0.0f, 0.0f, 26.5f}, {0.0f, -22.5f, 4.0f}, {0.0f, 22.5f, 4.0f},
};
} // namespace

// Narrows the camera's near and far planes to the depths of the objects marked as drawn in the
// current pass. It reads those marks through IsDrawnInPass, so the pass must have marked its
// objects before this runs.
void GraphicSystemImpl::FitShadowCamera(NiCamera* camera)
{
    if (!camera)
        return;
    // The draw counters are set before the scene is looked at, so they change even when no caster
    // is found and the camera is left alone.
    m_uDrawCursor = 0;
    m_uDrawBack = m_uDrawCount;
    NiPoint3 position = camera->GetWorldLocation();
    const NiPoint3 direction = camera->GetWorldDirection();
    // The limits start inside out, so the first caster replaces both.
    float nearest = 3.4028235e38f;
    float farthest = -3.4028235e38f;
    bool any = false;
    ForEachSceneEntry(
        [&](uint32, SceneEntry& entry)
        {
            if (!entry.m_spGameObject || !entry.m_pGraphicObject || !entry.m_pGraphicObject->IsDrawnInPass())
                return;
            float lo = 0.0f, hi = 0.0f;
            // The depths are measured from the camera along its view direction; a caster behind
            // the camera gives a negative one.
            GetObjectDepthExtent(entry.m_spGameObject, direction, position, lo, hi);
            nearest = std::min(nearest, lo);
            farthest = std::max(farthest, hi);
            any = true;
        });
    // Without a caster the planes would turn inside out: the camera stays as it was.
    if (!any)
        return;

    NiViewFrustum frustum = camera->GetViewFrustum();
    // Casters nearer than 1 are treated by projection: an orthographic camera can back away
    // without changing the size of what it sees, while a perspective one would change its picture,
    // so there the near limit is simply held at 1.
    if (nearest < 1.0f)
    {
        if (frustum.m_bOrtho)
        {
            // With nearest -49, farthest 200 and a far plane of 500, delta is 50: the camera steps
            // back 50, the casters lie at 1 to 250 and the far plane goes to 550, still at the
            // same place in the world.
            const float delta = 1.0f - nearest;
            position = position - direction * delta;
            camera->SetTranslate(position);
            frustum.m_fFar += delta;
            nearest += delta;
            farthest += delta;
        }
        else
            nearest = 1.0f;
    }
    // The planes only move inwards here: a frustum of 1 to 1000 with casters at 40 to 300 becomes
    // 40 to 300, and casters reaching past 1000 leave the far plane where it is.
    frustum.m_fFar = std::min(frustum.m_fFar, farthest);
    frustum.m_fNear = std::max(frustum.m_fNear, nearest);
    // Equal planes would leave a depth range of zero, by which the projection divides.
    if (frustum.m_fNear == frustum.m_fFar)
        frustum.m_fFar += 100.0f;
    camera->SetFrustum(frustum);
    // Brings the camera's world data in line with the translation set above.
    camera->Update(0.0f);
}

// The size is the box around the visible geometry under the object's first root. An unknown id or
// an object without that root gives -10000 on each axis, so callers must test for it before using
// the result as a length.
NiPoint3 GraphicSystemImpl::GetObjectSize(uint32 id) const
{
    const NiPoint3 none(-10000.0f, -10000.0f, -10000.0f);
    const GraphicObject* object = GetGraphicObject(id);
    NiAVObject* root = object ? object->GetRoot(0) : nullptr;
    if (!root)
        return none;
    STDvector<NiGeometry*> geometry;
    CollectVisibleGeometry(root, geometry, true);
    // Low starts above high, so that the first point taken in sets both; the "none" value serves
    // as the starting high.
    NiPoint3 low(10000.0f, 10000.0f, 10000.0f);
    NiPoint3 high = none;
    GrowModelBounds(geometry, low, high);
    return high - low;
}

// With an empty scene the record is not touched and keeps what the caller had in it.
void GraphicSystemImpl::GetStatistics(GraphicStatistics& record) const
{
    if (m_SceneTable.GetCount() == 0)
        return;
    // Cleared first, because the walk at the end adds to the counts.
    record = GraphicStatistics();
    record.m_uiNumGraphObjs = m_SceneTable.GetCount();
    record.m_uiBytesTextureGraphic = GRAPHICDATA()->GetTextureMemory(&record.m_kTextureUse);
    record.m_uiBytesTextureGUI = GraphicGuiTextureBytes();
    record.m_uiBytesTextureRT = RenderTargetBytes();
    if (m_pFrameRate)
    {
        float spread = 0.0f;
        m_pFrameRate->GetStatistics(record.m_fAverageFrameRate, spread, record.m_fLowestFrameRate, record.m_fHighestFrameRate);
        // No rate shown yet counts as 0.
        record.m_uiShownFrameRate = static_cast<uint32>(std::max(m_pFrameRate->GetShownRate(), 0));
    }
    ForEachSceneEntry(
        [&](uint32, SceneEntry& entry)
        {
            NiAVObject* root = entry.m_pGraphicObject ? entry.m_pGraphicObject->GetRoot(0) : nullptr;
            if (!root)
                return;
            // Counts the entries that have a model, whereas m_uiNumGraphObjs above counts the
            // whole table.
            ++record.m_uiNumGraphic;
            CountGeometry(record, root);
        });
}

// Walks the tree depth first and adds to the record. Two child meshes of 24 vertices and 12
// triangles add 48 vertices, 2 meshes and 24 triangles; data shared by two geometries is counted
// for each.
void GraphicSystemImpl::CountGeometry(GraphicStatistics& record, NiAVObject* object)
{
    // A node's child slots may be empty, so the recursion passes null here.
    if (!object)
        return;
    if (auto* geometry = NiDynamicCast<NiGeometry>(object))
    {
        const NiGeometryData* data = geometry->GetModelData();
        record.m_uiNumVerts += data ? data->GetVertexCount() : 0;
        ++record.m_uiNumMeshes;
        // Geometry not made of triangles, such as lines, still counts as a mesh with its vertices.
        if (auto* triangles = NiDynamicCast<NiTriBasedGeom>(object))
            if (auto* triangleData = NiDynamicCast<NiTriBasedGeomData>(triangles->GetModelData()))
                record.m_uiNumTris += triangleData->GetTriangleCount();
    }
    if (auto* node = NiDynamicCast<NiNode>(object))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            CountGeometry(record, node->GetAt(i));
}

bool GraphicSystemImpl::HasAnimationSequence(uint32 id, int32 code) const
{
    const GraphicObject* object = GetGraphicObject(id);
    if (!object || object->m_iKind != GraphicObject::kKindActor)
        return false;
    // The kind is tested first and the cast confirms it; an actor without an animator has no
    // sequences.
    const auto* actor = dynamic_cast<const GraphicObjectKFM*>(object);
    const NiCharacterAnimator* manager = actor ? actor->m_spActorManager.Get() : nullptr;
    return manager && manager->GetSequence(code) != nullptr;
}

uint32 GraphicSystemImpl::GetRenderTargetBytes()
{
    return RenderTargetBytes();
}

// An estimate from fixed sizes plus what the sprite classes report. A table of 100 entries, ten
// icon ids and none of the optional parts give 140800 + 276 + 20 + 52 = 141148.
uint32 GraphicSystemImpl::GetMemoryUsage() const
{
    uint32 bytes = 1408u * m_SceneTable.GetCount() + 276u;
    if (m_pPickingTarget)
        bytes += 108;
    if (m_pRayPicker)
        bytes += 56;
    if (m_pFrameRate)
        bytes += 164;
    if (m_spAlphaSorter)
        bytes += 52;
    if (m_spWireframe)
        bytes += 32;
    if (m_pSpriteRepository)
        bytes += m_pSpriteRepository->GetMemorySize() + 32;
    if (m_pBillboardBatch)
        bytes += m_pBillboardBatch->GetMemorySize() + 56;
    bytes += 2u * static_cast<uint32>(m_IconSpriteIds.size());
    bytes += m_pPostProcess ? 104 : 52;
    return bytes;
}

// Position and angle, in radians about z, are relative to the parent. Each call adds another
// marker, which stays until it is detached from the parent.
void GraphicSystemImpl::AddDebugMarker(NiNode* parent, const NiPoint3& position, float angle, float r, float g,
                                       float b)
{
    if (!parent)
        return;
    constexpr uint16 vertices = 10;
    // The line data takes over both arrays, so they come from new and are not deleted here.
    auto* positions = new NiPoint3[vertices];
    auto* colours = new NiColorA[vertices];
    // The vertex count must match the rows of kMarkerStrokes, two for each of its five strokes.
    for (uint16 i = 0; i < vertices; ++i)
    {
        positions[i] = NiPoint3(kMarkerStrokes[i][0], kMarkerStrokes[i][1], kMarkerStrokes[i][2]);
        colours[i] = NiColorA(r, g, b, 0.0f);
    }
    NiRefPtr<NiLines> lines = new NiLines(new NiLinesData(vertices, positions, colours, nullptr, 0, 0, nullptr));
    NiRefPtr<NiNode> node = new NiNode;
    node->SetTranslate(position);
    NiRotMatrix rotation;
    rotation.SetRotationZ(angle);
    node->SetRotate(rotation);
    node->AttachChild(lines);
    // The parent's reference keeps the marker alive once the local pointers are gone.
    parent->AttachChild(node);
}
