// Questions about the scene: the shadow camera fitted around the pass's casters, the size
// of an object's model, and the counts and memory figures of the statistics.
#include <algorithm>

#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicStatistics.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiViewFrustum.h"

void GraphicSystemImpl::FitShadowCamera(NiCamera* camera)
{
    if (!camera)
        return;
    m_uDrawCursor = 0;
    m_uDrawBack = m_uDrawCount;
    NiPoint3 position = camera->GetWorldLocation();
    const NiPoint3 direction = camera->GetWorldDirection();
    float nearest = 3.4028235e38f;
    float farthest = -3.4028235e38f;
    bool any = false;
    for (NiHashMap::Pos pos = m_SceneTable.GetFirstPos(); pos;)
    {
        uint32 id = 0;
        SceneEntry* entry = nullptr;
        m_SceneTable.GetNext(pos, id, entry);
        if (!entry || !entry->m_spGameObject || !entry->m_pGraphicObject || !entry->m_pGraphicObject->IsDrawnInPass())
            continue;
        float lo = 0.0f, hi = 0.0f;
        GetObjectDepthExtent(entry->m_spGameObject, direction, position, lo, hi);
        nearest = std::min(nearest, lo);
        farthest = std::max(farthest, hi);
        any = true;
    }
    // Without a caster the planes would turn inside out: the camera stays as it was.
    if (!any)
        return;

    NiViewFrustum frustum = camera->GetViewFrustum();
    if (nearest < 1.0f)
    {
        if (frustum.m_bOrtho)
        {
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
    frustum.m_fFar = std::min(frustum.m_fFar, farthest);
    frustum.m_fNear = std::max(frustum.m_fNear, nearest);
    if (frustum.m_fNear == frustum.m_fFar)
        frustum.m_fFar += 100.0f;
    camera->SetFrustum(frustum);
    camera->Update(0.0f);
}

NiPoint3 GraphicSystemImpl::GetObjectSize(uint32 id) const
{
    const NiPoint3 none(-10000.0f, -10000.0f, -10000.0f);
    const GraphicObject* object = GetGraphicObject(id);
    NiAVObject* root = object ? object->GetRoot(0) : nullptr;
    if (!root)
        return none;
    STDvector<NiGeometry*> geometry;
    CollectVisibleGeometry(root, geometry, true);
    NiPoint3 low(10000.0f, 10000.0f, 10000.0f);
    NiPoint3 high = none;
    for (NiGeometry* shape : geometry)
    {
        const NiGeometryData* data = shape->GetModelData();
        if (!data || !data->GetVertices())
            continue;
        for (uint16 i = 0; i < data->GetVertexCount(); ++i)
        {
            const NiPoint3& p = data->GetVertices()[i];
            low = NiPoint3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = NiPoint3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    }
    return high - low;
}

void GraphicSystemImpl::GetStatistics(GraphicStatistics& record) const
{
    if (m_SceneTable.GetCount() == 0)
        return;
    record = GraphicStatistics();
    record.m_uiNumGraphObjs = m_SceneTable.GetCount();
    record.m_uiBytesTextureGraphic = GRAPHICDATA()->GetTextureMemory(&record.m_kTextureUse);
    for (NiHashMap::Pos pos = m_SceneTable.GetFirstPos(); pos;)
    {
        uint32 id = 0;
        SceneEntry* entry = nullptr;
        m_SceneTable.GetNext(pos, id, entry);
        NiAVObject* root = entry && entry->m_pGraphicObject ? entry->m_pGraphicObject->GetRoot(0) : nullptr;
        if (!root)
            continue;
        ++record.m_uiNumGraphic;
        CountGeometry(record, root);
    }
}

void GraphicSystemImpl::CountGeometry(GraphicStatistics& record, NiAVObject* object)
{
    if (!object)
        return;
    if (auto* geometry = NiDynamicCast<NiGeometry>(object))
    {
        const NiGeometryData* data = geometry->GetModelData();
        record.m_uiNumVerts += data ? data->GetVertexCount() : 0;
        ++record.m_uiNumMeshes;
        if (auto* triangles = NiDynamicCast<NiTriBasedGeom>(object))
            if (auto* triangleData = NiDynamicCast<NiTriBasedGeomData>(triangles->GetModelData()))
                record.m_uiNumTris += triangleData->GetTriangleCount();
    }
    if (auto* node = NiDynamicCast<NiNode>(object))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            CountGeometry(record, node->GetAt(i));
}
