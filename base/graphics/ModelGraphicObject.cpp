#include "base/graphics/ModelGraphicObject.h"

#include <algorithm>
#include <numeric>

#include "base/graphics/EShader.h"
#include "base/graphics/GraphicDataEntry.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiTexturingProperty.h"

namespace
{
constexpr uint32 kModelBuildChanges = GraphicObject::kChangePlacement | GraphicObject::kChangePush |
                                      GraphicObject::kChangeEffects | GraphicObject::kChangeProperties;

void CollectModelLodNodes(NiAVObject* object, STDvector<NiAVObject*>& out)
{
    auto* node = NiDynamicCast<NiNode>(object);
    if (!node)
        return;
    if (NiIsOfClass(NiLODNode::ms_kClassInfo, node))
        out.push_back(node);
    for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        CollectModelLodNodes(node->GetAt(i), out);
}

// "Standard" samples a base map through texture coordinates: a geometry needs both, the map
// possibly from a node above it, or the textured form reads a texture that is not there.
bool AnyModelGeometryTextured(NiAVObject* object, const NiTexturingProperty* inherited)
{
    if (!object)
        return false;
    if (auto* own = static_cast<const NiTexturingProperty*>(object->GetProperty(NiProperty::TEXTURING)))
        inherited = own;
    if (auto* geometry = NiDynamicCast<NiGeometry>(object))
    {
        const NiGeometryData* data = geometry->GetModelData();
        return data && data->GetTextureSets() > 0 && data->GetTextures() && inherited && inherited->GetBaseMap();
    }
    auto* node = NiDynamicCast<NiNode>(object);
    if (!node)
        return false;
    for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        if (AnyModelGeometryTextured(node->GetAt(i), inherited))
            return true;
    return false;
}
} // namespace

ModelGraphicObject::ModelGraphicObject(const WString& folder, const WString& name) : GraphicObject(folder, name) {}

bool ModelGraphicObject::Build(GraphicDataEntry* entry, const WString& normalMapName)
{
    NiAVObject* source = entry ? entry->GetRoot() : nullptr;
    if (!source)
        return false;
    // Nodes are found by name afterwards (attach points, groups, node placements).
    NiCloneContext context;
    context.m_iNameMode = NiCloneContext::NAME_COPY;
    NiRefPtr<NiAVObject> clone = NiDynamicCast<NiAVObject>(source->CloneInContext(context));
    if (!clone)
        return false;
    m_spRoot = clone;

    m_kLodNodes.clear();
    CollectModelLodNodes(m_spRoot, m_kLodNodes);
    for (NiAVObject* node : m_kLodNodes)
        SpreadLodRanges(static_cast<NiLODNode*>(node));
    CollectGeometry();

    m_iShader = ChooseShader(m_wsName, m_wsFolder, normalMapName, m_spRoot);
    if (m_iShader == kShaderStandard && !AnyModelGeometryTextured(m_spRoot, nullptr))
        m_iShader = kShaderStandard_NoTex;
    m_uiChangeFlags |= kModelBuildChanges;
    return true;
}

int32 ModelGraphicObject::ChooseShader(const WString& /*name*/, const WString& /*folder*/, const WString& hint,
                                       NiAVObject* /*node*/)
{
    return ChooseShaderFromTextures(hint, m_wsFolder);
}

void ModelGraphicObject::SetFrontTranslation(const NiPoint3& point)
{
    if (point == m_kFrontTranslation)
        return;
    m_kFrontTranslation = point;
    m_uiChangeFlags |= kChangePlacement | kChangePush;
}

void ModelGraphicObject::SetBackTranslation(const NiPoint3& point)
{
    if (point == m_kBackTranslation)
        return;
    m_kBackTranslation = point;
    m_uiChangeFlags |= kChangePlacement | kChangePush;
}

void ModelGraphicObject::SpreadLodRanges(NiLODNode* node)
{
    auto* ranges = node ? NiDynamicCast<NiRangeLODData>(node->GetLODData()) : nullptr;
    const uint32 n = ranges ? ranges->GetRangeCount() : 0;
    if (n == 0)
        return;
    const float b = m_afDistances[kDistanceFourth];
    const float d = std::min(m_afDistances[kDistanceHide], b);
    const float c = std::min(m_afDistances[kDistanceDetail], d);
    float m = b;
    for (uint32 i = 0; i < n; ++i)
        m = std::max(m, ranges->GetRange(i)->m_fFar);

    STDvector<uint32> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [ranges](uint32 x, uint32 y) {
        return ranges->GetRange(x)->m_fNear < ranges->GetRange(y)->m_fNear;
    });
    ranges->SetRange(order[0], 0.0f, c);
    if (n == 2)
    {
        ranges->SetRange(order[1], c, m);
        return;
    }
    if (n < 2)
        return;
    ranges->SetRange(order[n - 1], d, m);
    const float step = (d - c) / static_cast<float>(n - 2);
    for (uint32 k = 1; k + 1 < n; ++k)
        ranges->SetRange(order[k], c + static_cast<float>(k - 1) * step, c + static_cast<float>(k) * step);
}

bool ModelGraphicObject::SelectLodLevel(NiCamera* camera)
{
    if (m_kLodNodes.empty() || !camera)
        return false;
    int32 level = -1;
    const int32 forced = NiLODNode::GetForcedLODLevel();
    if (forced >= 0)
        level = forced;
    else
        for (NiAVObject* object : m_kLodNodes)
        {
            auto* node = static_cast<NiLODNode*>(object);
            if (!node->GetAppCulled() && node->GetLODData())
                level = std::max(level, node->GetLODData()->GetLODLevel(*camera, *node));
        }
    for (NiAVObject* object : m_kLodNodes)
    {
        auto* node = static_cast<NiLODNode*>(object);
        if (!node->GetAppCulled() && static_cast<int32>(node->GetArrayCount()) > level && level >= -1)
            node->SetIndex(level);
    }
    const bool changed = level != m_iLodLevel;
    m_iLodLevel = level;
    return changed;
}

void ModelGraphicObject::Update(float time, NiCamera* camera)
{
    GraphicObject::Update(time, camera);
    if (!m_spRoot)
        return;
    if (m_uiChangeFlags & kChangeDistances)
    {
        for (NiAVObject* node : m_kLodNodes)
            SpreadLodRanges(static_cast<NiLODNode*>(node));
        m_uiChangeFlags &= ~kChangeDistances;
    }
    const bool levelChanged = SelectLodLevel(camera);

    if (m_uiChangeFlags & kChangePlacement)
    {
        if (!m_bRotationIsMatrix)
            m_kRotation.FromAnglesZYX(m_kAngles.z, m_kAngles.y, m_kAngles.x);
        m_spRoot->SetTranslate(m_kPosition);
        m_spRoot->SetRotate(m_kRotation);
        m_spRoot->SetScale(m_fScale);
    }
    const bool pushed = (m_uiChangeFlags & (kChangeAttachedPlacement | kChangePush)) != 0;
    const bool drawnBefore = (m_uiFlags & (kFlagPreparingPass | kFlagDrawnPreviousNormal)) != 0;
    if (pushed || !drawnBefore)
        m_uiChangeFlags |= kChangeAttachedPlacement;
    else
        m_uiChangeFlags &= ~kChangeAttachedPlacement;
    if ((m_uiChangeFlags & (kChangePlacement | kChangeTime)) || levelChanged)
    {
        const bool controllers = (m_uiFlags & kFlagPlay) || (m_uiChangeFlags & kChangeTime) || levelChanged;
        m_spRoot->Update(m_fTime * m_fTimeScale, controllers);
        m_uiChangeFlags &= ~(kChangePlacement | kChangeTime);
        m_uiChangeFlags |= kChangeUpdated;
    }
    RefreshChangedStates();
}
