#include "base/graphics/AnimatedGrassLayer.h"

#include <algorithm>
#include <cmath>

#include "base/ai/AITime.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GlobalConstants.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShadowMapping.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"

namespace
{
constexpr uint32 kShadowSlot = 5;

bool NodeOutsideSides(const GrassNode& node, const NiCamera& camera)
{
    const NiPoint3 centre(node.m_fX, node.m_fY, node.m_fZ);
    for (int32 plane = 2; plane < NiCamera::kPlaneCount; ++plane)
    {
        const NiPlaneEq& side = camera.GetCullingPlane(plane);
        if (side.m_kNormal.Dot(centre) - side.m_fConstant <= -node.m_fRadius)
            return true;
    }
    return false;
}

// The quads kept of a share: spread evenly over the node by the golden-ratio sequence of their
// places, and a quad kept at one share is kept at every larger one, so nothing flickers.
bool KeptInShare(std::size_t index, float share)
{
    if (share >= 1.0f)
        return true;
    const double place = static_cast<double>(index) * 0.6180339887498949;
    return place - std::floor(place) < static_cast<double>(share);
}

void SetNodeShader(GrassNode& node, int32 shader)
{
    if (node.m_spGeometry && CShaderSystem::Exists())
        if (NiShader* program = SHADERSYSTEM()->GetShader(shader))
            SetShaderRecursive(node.m_spGeometry, program);
}

void SetGrassShadowMap(NiTriShape* shape, NiTexture* texture)
{
    auto* texturing = static_cast<NiTexturingProperty*>(shape->GetProperty(NiProperty::TEXTURING));
    if (!texturing)
        return;
    auto* map = new NiTexturingProperty::ShaderMap;
    map->SetTexture(texture);
    map->m_uiID = kShadowSlot;
    texturing->SetShaderTexture(kShadowSlot, map);
}
} // namespace

AnimatedGrassLayer::AnimatedGrassLayer() = default;

AnimatedGrassLayer::~AnimatedGrassLayer()
{
    Shutdown();
}

uint32 AnimatedGrassLayer::NodeVertexBudget(uint32 cellsPerSide, uint32 density)
{
    return cellsPerSide * cellsPerSide * density * 4;
}

void AnimatedGrassLayer::MakeNodes(int32 v, float cellSize, bool geometry)
{
    const int32 n = static_cast<int32>(m_uCellsPerNodeSide);
    const int32 nodesPerSide = (v + n - 1) / n;
    const float half = static_cast<float>(n / 2) * cellSize;
    const float radius = half * std::sqrt(2.0f);
    const float size = cellSize * static_cast<float>(v - 1);
    const uint32 quads = static_cast<uint32>(n * n) * m_ucDensity;
    // Each list grown once: a location has thousands of decals.
    m_Nodes.reserve(m_Nodes.size() + static_cast<std::size_t>(nodesPerSide) * static_cast<std::size_t>(nodesPerSide));
    for (int32 r = 0; r < nodesPerSide; ++r)
        for (int32 k = 0; k < nodesPerSide; ++k)
        {
            auto node = std::make_unique<GrassNode>();
            node->m_Decals.reserve(quads);
            node->m_fX = static_cast<float>(n * k + n / 2) * cellSize;
            node->m_fY = static_cast<float>(n * r + n / 2) * cellSize;
            node->m_fZ = GrassGroundHeight(node->m_fX, node->m_fY);
            node->m_fRadius = radius;
            for (int32 y = n * r; y < std::min(n * r + n, v); ++y)
                for (int32 x = n * k; x < std::min(n * k + n, v); ++x)
                {
                    const float px = static_cast<float>(x) / static_cast<float>(v - 1) * size;
                    const float py = static_cast<float>(y) / static_cast<float>(v - 1) * size;
                    for (uint32 q = 0; q < m_ucDensity; ++q)
                        node->m_Decals.push_back(MakeDecal(x + y * v, px, py, true));
                }
            if (geometry && quads > 0)
            {
                node->m_spGeometry = MakeShape(quads, true, kShaderAnimatedGrass);
                NiGeometryData* data = node->m_spGeometry->GetModelData();
                data->SetBound(NiBoundSphere(NiPoint3(node->m_fX, node->m_fY, node->m_fZ), radius));
                // The shader sways the grass; its vertices change only when a rebuild marks them,
                // so they are packed then rather than on every draw.
                data->SetConsistency(NiGeometryData::MUTABLE);
            }
            m_Nodes.push_back(std::move(node));
        }
}

bool AnimatedGrassLayer::Initialize(uint32 cells)
{
    if (!LoadDecals(cells))
        return false;
    const int32 v = TerrainImpl::Exists() ? TERRAINIMPL()->GetSize() : 0;
    if (v < 2)
        return true;
    if (NodeVertexBudget(m_uCellsPerNodeSide, m_ucDensity) > kMaxVertices)
    {
        ReleaseTexture();
        return false;
    }
    MakeNodes(v, TERRAINIMPL()->GetWorldSize() / static_cast<float>(v - 1), true);
    return true;
}

void AnimatedGrassLayer::Shutdown()
{
    m_Nodes.clear();
    ReleaseTexture();
}

bool AnimatedGrassLayer::Prepare()
{
    for (const std::unique_ptr<GrassNode>& node : m_Nodes)
    {
        SetNodeShader(*node, kShaderAnimatedGrass);
        if (!node->m_spGeometry)
            continue;
        PrecacheGeometryRecursive(node->m_spGeometry, true);
        // The precache marks changing geometry volatile, which the renderer repacks at every
        // draw; node grass changes only when a rebuild marks it.
        node->m_spGeometry->GetModelData()->SetConsistency(NiGeometryData::MUTABLE);
    }
    m_bShadowPass = false;
    return true;
}

bool AnimatedGrassLayer::OnCellsChanged(int32 kind, const CellSet& /*cells*/)
{
    if (kind == 0 || kind == 1)
        for (const std::unique_ptr<GrassNode>& node : m_Nodes)
            node->m_bDirty = true;
    return true;
}

uint32 AnimatedGrassLayer::RebuildNode(GrassNode& node, float fade)
{
    node.m_bUpToDate = true;
    node.m_bDirty = false;
    NiTriShape* shape = node.m_spGeometry;
    auto* data = shape ? static_cast<NiTriShapeDynamicData*>(shape->GetModelData()) : nullptr;
    NiPoint3* positions = data ? data->GetVertices() : nullptr;
    NiPoint3* normals = data ? data->GetNormals() : nullptr;
    NiFloatPair* uv = data ? data->GetTextures() : nullptr;
    uint32 quads = 0;
    float highest = -1e30f;
    // Past the fade start the fade thins the grass as well as shortening it.
    const float share = node.m_fShare * fade;
    for (std::size_t i = 0; i < node.m_Decals.size(); ++i)
    {
        GrassDecal& decal = node.m_Decals[i];
        int32 row = -1;
        if (!CellGrows(decal.m_iCell, row) || !KeptInShare(i, share))
            continue;
        const float scale = HeightScale(decal.m_iCell, row) * fade;
        decal.m_fAHeight = GrassGroundHeight(decal.m_fAX, decal.m_fAY) - kSink;
        decal.m_fBHeight = GrassGroundHeight(decal.m_fBX, decal.m_fBY) - kSink;
        highest = std::max(highest, decal.m_fAHeight);
        if (!positions)
        {
            ++quads;
            continue;
        }
        NiPoint3 points[4];
        NiFloatPair coordinates[4];
        WriteQuad(decal, row, m_afHeight[decal.m_ucHeight] * scale, points, coordinates);
        const float lean = static_cast<float>(decal.m_ucPhase + 1) * 0.125f;
        for (uint32 c = 0; c < 4; ++c)
        {
            positions[4 * quads + c] = points[c];
            uv[4 * quads + c] = coordinates[c];
            normals[4 * quads + c] = NiPoint3(decal.m_fSwayX, decal.m_fSwayY, c < 2 ? 0.0f : lean);
        }
        ++quads;
    }
    if (data)
    {
        data->SetActiveVertexCount(static_cast<uint16>(4 * quads));
        data->SetActiveTriangleCount(static_cast<uint16>(2 * quads));
    }
    if (quads > 0 && data)
    {
        node.m_fZ = highest;
        data->SetBound(NiBoundSphere(NiPoint3(node.m_fX, node.m_fY, node.m_fZ), node.m_fRadius));
        data->MarkAsChanged(0x2f);
        shape->Update(0.0f);
    }
    return quads;
}

float AnimatedGrassLayer::ThinnedShare(float distance, float fadeStart)
{
    const float start = fadeStart / 3.0f;
    if (!(distance > start) || !(start > 0.0f))
        return 1.0f;
    return std::ceil(start / distance * 8.0f) / 8.0f;
}

bool AnimatedGrassLayer::Update(NiCamera* camera, float /*time*/)
{
    if (!camera || !HasSurfaces())
        return false;
    float fadeStart = 0.0f;
    float hide = 0.0f;
    GetDistances(fadeStart, hide);
    const NiPoint3& eye = camera->GetWorldLocation();
    for (const std::unique_ptr<GrassNode>& node : m_Nodes)
    {
        const float dx = node->m_fX - eye.x;
        const float dy = node->m_fY - eye.y;
        const float dz = node->m_fZ - eye.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const bool changed = distance != node->m_fDistance || node->m_bDirty;
        node->m_fDistance = distance;
        node->m_bVisible = distance < hide && !NodeOutsideSides(*node, *camera);
        if (!node->m_bVisible)
        {
            node->m_bUpToDate = false;
            continue;
        }
        const float fade = Fade(distance, fadeStart, hide);
        const float share = ThinnedShare(distance, fadeStart);
        if (distance > fadeStart || share != node->m_fShare)
            node->m_bUpToDate = false;
        node->m_fShare = share;
        if ((!node->m_bUpToDate || node->m_bDirty) && changed)
            RebuildNode(*node, fade);
    }
    return true;
}

void AnimatedGrassLayer::Draw(NiCamera* camera, bool shadows)
{
    SetLightConstants(false);
    const float now = AITime::Exists() ? static_cast<float>(AITIME()->GetCount()) * GraphicSecondsPerTick() : 0.0f;
    const float wind = PlantSystemImpl::Exists() ? PLANTSYSTEM()->m_fWindStrength : 0.0f;
    m_fAnimationTime += (wind + 1.0f) * std::max(0.0f, now - m_fLastTime);
    m_fLastTime = now;
    SetGlobalFloatConstant("TIME", m_fAnimationTime);
    SetGlobalFloatConstant("WIND", wind);
    if (!camera)
        return;
    NiTexture* shadow = shadows && ShadowMapping::Exists() ? SHADOWMAPPING()->GetShadowTexture() : nullptr;
    if (!shadow && GraphicData::Exists())
        shadow = GRAPHICDATA()->GetTexture(1).Get();
    for (const std::unique_ptr<GrassNode>& node : m_Nodes)
    {
        if (!node->m_bVisible || !node->m_spGeometry || node->m_spGeometry->GetModelData()->GetActiveVertexCount() == 0)
            continue;
        SetGrassShadowMap(node->m_spGeometry, shadow);
        node->m_spGeometry->Cull(*camera);
    }
}

bool AnimatedGrassLayer::SetShadowMapPass(bool on)
{
    if (on == m_bShadowPass)
        return true;
    m_bShadowPass = on;
    for (const std::unique_ptr<GrassNode>& node : m_Nodes)
        SetNodeShader(*node, on ? kShaderShadowMapGeneration_AnimatedGrass : kShaderAnimatedGrass);
    return true;
}
