/*
 * Draws grass as square nodes of terrain cells and rewrites vertices only for the nodes that need
 * it. Initialize lays out the nodes and measures how much of each picture is empty at the top.
 * After that OnCellsChanged merely marks nodes dirty, Update picks the visible ones and has
 * RebuildNode refill them, and Draw submits what the last Update left visible. The flags, distance
 * and share stored in each node carry these decisions from call to call, so Update has to run
 * before Draw.
 */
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
#include "engine/main/NiPixelData.h"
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
    // The test starts at plane 2, leaving planes 0 and 1 out; Update bounds the distance itself
    // with the hide limit. A node is outside once its whole sphere lies behind one plane: with
    // radius 10, a centre 10 behind is dropped and one 9 behind is kept.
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
    // Index 0 has place 0 and so survives at a share above 0; indexes 1 to 4 fall at about 0.62,
    // 0.24, 0.85 and 0.47. A share of 0.5 therefore keeps 0, 2 and 4 of the first five.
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
    // Rounded up so that the last vertices get a node too: 65 vertices at 8 per node make 9 nodes
    // a side, the last holding a single column. Both n and v - 1 are divisors here, so n must not
    // be 0 and v must be at least 2.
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
                    MakeDecals(x + y * v, px, py, true, m_ucDensity, node->m_Decals);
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
    // Without a terrain there is nothing to plant: the layer counts as initialised with no nodes,
    // and the loops over m_Nodes do nothing.
    const int32 v = TerrainImpl::Exists() ? TERRAINIMPL()->GetSize() : 0;
    if (v < 2)
        return true;
    // Checked before geometry is made, because RebuildNode stores its vertex count in 16 bits.
    if (NodeVertexBudget(m_uCellsPerNodeSide, m_ucDensity) > kMaxVertices)
    {
        ReleaseTexture();
        return false;
    }
    MakeNodes(v, TERRAINIMPL()->GetWorldSize() / static_cast<float>(v - 1), true);
    // The texture's own pixels, read again from its file when the renderer freed them.
    const bool held = m_spTexture->GetPixelData() != nullptr;
    MeasureKeptHeights(m_spTexture->LoadPixelsFromFile());
    // Only a copy that this call brought in is freed; held was noted before the load, which would
    // otherwise hide the difference.
    if (!held)
        m_spTexture->FreePixelCopy();
    return true;
}

void AnimatedGrassLayer::MeasureKeptHeights(const NiPixelData* pixels)
{
    // Cleared first, so that an early return leaves an empty list, for which KeptHeight answers 1
    // and quads stay whole.
    m_KeptHeight.clear();
    if (!pixels || pixels->GetLevelCount() == 0 || pixels->GetLayout().GetBytesPerPixel() != 4 ||
        pixels->GetLayout().GetMask(3) != 0xFF000000u || m_uColumns == 0 || !(m_fRowHeight > 0.0f))
        return;
    const uint32 width = pixels->GetWidth();
    const uint32 height = pixels->GetHeight();
    const uint32 cell = width / m_uColumns;
    // Rounded, since the product may land just under a whole number. A row height of 0.25 on 512
    // texels gives a band of 128 and four rows.
    const uint32 band = static_cast<uint32>(std::lround(m_fRowHeight * static_cast<float>(height)));
    if (cell == 0 || band == 0)
        return;
    const uint32 rows = height / band;
    // A margin of texels over the first seen one: filtering and the smaller mip levels
    // reach a few texels past it.
    constexpr uint32 kMargin = 4;
    const std::uint8_t* bytes = pixels->GetPixels();
    STDvector<uint32> firstSeen(width);
    m_KeptHeight.assign(static_cast<std::size_t>(rows) * kVariants * kVariants, 1.0f);
    for (uint32 row = 0; row < rows; ++row)
    {
        for (uint32 x = 0; x < width; ++x)
        {
            uint32 y = 0;
            while (y < band && bytes[(static_cast<std::size_t>(row * band + y) * width + x) * 4 + 3] == 0)
                ++y;
            firstSeen[x] = y;
        }
        for (uint32 column = 0; column < kVariants; ++column)
            for (uint32 repeats = 0; repeats < kVariants; ++repeats)
            {
                // The quad's texel columns and one on either side, the texture wrapping.
                const uint32 first = static_cast<uint32>(m_afColumn[column]) * cell;
                const uint32 span = static_cast<uint32>(m_afRepeats[repeats]) * cell;
                // The least empty column decides. Adding width before taking 1 away keeps the
                // unsigned sum from wrapping below zero: with first 0 and width 1024, i = 0 reads
                // column 1023 and i = 1 column 0.
                uint32 top = band;
                for (uint32 i = 0; i <= span + 1; ++i)
                    top = std::min(top, firstSeen[(first + width + i - 1) % width]);
                // With a band of 64 and 20 empty texels, 16 are cut and 48 / 64 = 0.75 is kept. A
                // wholly empty picture still keeps 4 / 64, so the share never reaches zero.
                const uint32 empty = top > kMargin ? top - kMargin : 0;
                m_KeptHeight[(static_cast<std::size_t>(row) * kVariants + column) * kVariants + repeats] =
                    static_cast<float>(band - empty) / static_cast<float>(band);
            }
    }
}

float AnimatedGrassLayer::KeptHeight(const GrassDecal& decal, int32 row) const
{
    // The same order as in MeasureKeptHeights: row, then column, then repeats. A row of -1 wraps
    // to a huge index, but the row test below runs before the list is read.
    const std::size_t index =
        (static_cast<std::size_t>(row) * kVariants + decal.m_ucColumn) * kVariants + decal.m_ucRepeats;
    return row >= 0 && index < m_KeptHeight.size() ? m_KeptHeight[index] : 1.0f;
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
    // Matches the shader just set on the nodes; a stale true would make SetShadowMapPass(true)
    // return early and leave the ordinary shader on.
    m_bShadowPass = false;
    return true;
}

bool AnimatedGrassLayer::OnCellsChanged(int32 kind, const CellSet& /*cells*/)
{
    // The cell list is ignored and the whole layer marked. No vertices are written here: a hidden
    // node keeps its mark until an Update finds it visible.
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
    // The count quads numbers what was written, so skipped decals leave no gaps, while KeptInShare
    // gets the decal's own place i. The choice at a given share thus does not shift when a
    // neighbouring cell stops growing.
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
        // The quad ends where its picture does: the top edge and its sway come down to the
        // kept share, so the blades below stand and sway as on the whole quad.
        const float kept = KeptHeight(decal, row);
        WriteQuad(decal, row, m_afHeight[decal.m_ucHeight] * scale * kept, points, coordinates);
        // Corners 2 and 3 are the top ones, above 1 and 0. With v 0.5 at the foot, 0.25 at the top
        // and 0.75 kept, the top moves to 0.3125, so the picture is cropped and not squeezed.
        for (uint32 c = 2; c < 4; ++c)
            coordinates[c].v = coordinates[3 - c].v + (coordinates[c].v - coordinates[3 - c].v) * kept;
        // The normals carry sway data for the shader. Their z is 0 at the foot and (phase + 1) / 8
        // at the top, so phase 0 still gives 0.125 and phase 3 gives 0.5.
        const float lean = static_cast<float>(decal.m_ucPhase + 1) * 0.125f;
        for (uint32 c = 0; c < 4; ++c)
        {
            positions[4 * quads + c] = points[c];
            uv[4 * quads + c] = coordinates[c];
            normals[4 * quads + c] = c < 2 ? NiPoint3(decal.m_fSwayX, decal.m_fSwayY, 0.0f)
                                           : NiPoint3(decal.m_fSwayX * kept, decal.m_fSwayY * kept, lean);
        }
        ++quads;
    }
    if (data)
    {
        // Set for zero quads as well: Draw skips a node by this count, and the old grass would
        // otherwise stay on screen.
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
    // Rounded up to eighths, so never 0. With a fade start of 90 the thinning starts at 30: at 50
    // the share is 4.8 eighths, raised to 0.625, and at 60 it is 0.5.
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
        // Compared before the new distance overwrites the old one, which Draw also sorts by.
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
        // Past the fade start the blade height follows the distance continuously, so the node goes
        // stale at each visit; nearer, only a new step of the share does that.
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
    // Time is summed up in steps scaled by the wind, so a change of wind alters the speed without
    // making the sway jump: 0.5 seconds at wind 1 add 1.0. A clock that went back adds nothing.
    // This runs before the camera test, so the animation goes on without a camera.
    m_fAnimationTime += (wind + 1.0f) * std::max(0.0f, now - m_fLastTime);
    m_fLastTime = now;
    SetGlobalFloatConstant("TIME", m_fAnimationTime);
    SetGlobalFloatConstant("WIND", wind);
    if (!camera)
        return;
    NiTexture* shadow = shadows && ShadowMapping::Exists() ? SHADOWMAPPING()->GetShadowTexture() : nullptr;
    if (!shadow && GraphicData::Exists())
        shadow = GRAPHICDATA()->GetTexture(1).Get();
    // Nearest first: the alpha test keeps the depth test early, so a fragment behind nearer
    // grass is dropped before it is shaded.
    m_DrawOrder.clear();
    for (const std::unique_ptr<GrassNode>& node : m_Nodes)
        if (node->m_bVisible && node->m_spGeometry && node->m_spGeometry->GetModelData()->GetActiveVertexCount() > 0)
            m_DrawOrder.push_back(node.get());
    std::sort(m_DrawOrder.begin(), m_DrawOrder.end(),
              [](const GrassNode* a, const GrassNode* b) { return a->m_fDistance < b->m_fDistance; });
    for (GrassNode* node : m_DrawOrder)
    {
        SetGrassShadowMap(node->m_spGeometry, shadow);
        node->m_spGeometry->Cull(*camera);
    }
}

bool AnimatedGrassLayer::SetShadowMapPass(bool on)
{
    // Switching walks all the nodes, so a repeated request is answered without it.
    if (on == m_bShadowPass)
        return true;
    m_bShadowPass = on;
    for (const std::unique_ptr<GrassNode>& node : m_Nodes)
        SetNodeShader(*node, on ? kShaderShadowMapGeneration_AnimatedGrass : kShaderAnimatedGrass);
    return true;
}
