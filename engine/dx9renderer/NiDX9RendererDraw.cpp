// The renderer's drawing: geometry through its shader's passes, batches, particles, lines and
// the screen elements.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiParticles.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DShaderInterface.h"

namespace
{
// Draws geometry by running a shader's pass loop around a body that issues the Direct3D calls.
// DrawGeometry and the batch methods obtain group data, fill a DrawArguments and hand it to
// RunPassLoop, whose body reaches DrawEntry for a whole mesh, a skin partition or a batch entry.
// Particles, lines and screen elements pack their own buffers first and then use the default
// shader through the same path. Batches collect entries between BeginBatch and EndBatch, and the
// first entry decides the shader for the rest. Drawing is refused outside a scene.
bool IsShaderInterface(const NiShader* shader)
{
    for (const NiClassInfo* record = shader ? shader->GetTypeRecord() : nullptr; record; record = record->GetBase())
        if (record == &NiD3DShaderInterface::ms_kClassInfo)
            return true;
    return false;
}

// Packs a colour as Direct3D's 32-bit ARGB, rounding each channel to the nearest step. For example
// r 1, g 0.5, b 0, a 1 gives 255, 128, 0 and 255, so 0xFFFF8000.
std::uint32_t PackedColor(const NiColorA& color)
{
    const auto channel = [](float value) { return static_cast<std::uint32_t>(std::lround(value * 255.0f)) & 0xFFu; };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}
} // namespace

// A geometry's own shader is used only if its class derives from NiD3DShaderInterface, which makes
// the cast valid. Otherwise, and for a null geometry, the default shader answers, and that may
// itself be null, so callers test the result.
NiD3DShaderInterface* NiDX9Renderer::ShaderFor(NiGeometry* geometry) const
{
    NiShader* own = geometry ? geometry->GetShader() : nullptr;
    return IsShaderInterface(own) ? static_cast<NiD3DShaderInterface*>(own) : m_spDefaultShader.Get();
}

NiD3DShaderDeclaration* NiDX9Renderer::DeclarationOf(NiGeometry* geometry)
{
    NiD3DShaderInterface* shader = ShaderFor(geometry);
    return shader ? shader->GetShaderDeclaration() : nullptr;
}

// Decides whether a skinned geometry is drawn from its partitions. The tests run from cheap to
// specific: no partitions means no, partitions already packed means yes, and only then do device
// and shader abilities count. A null or foreign shader argument falls back to ShaderFor. A true
// answer guarantees a skin instance with at least one partition, which PrepareGroupData and
// BatchGeometry rely on without testing again.
bool NiDX9Renderer::UseHardwareSkinning(NiGeometry* geometry, NiShader* shader)
{
    NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    NiSkinInstance* skin = geometry ? geometry->GetSkinInstance() : nullptr;
    NiSkinPartition* partitions = skin ? skin->GetSkinPartition() : nullptr;
    // Data with its own group data was packed for software skinning.
    if (!data || data->GetRendererData() || !partitions || partitions->GetPartitionCount() == 0)
        return false;
    // Once the first partition has renderer data the choice is settled, so a geometry keeps its
    // path from one draw to the next.
    if (partitions->GetPartitions()[0].m_pvRendererData || (m_uCapabilityFlags & 512) != 0)
        return true;
    NiD3DShaderInterface* d3dShader =
        IsShaderInterface(shader) ? static_cast<NiD3DShaderInterface*>(shader) : ShaderFor(geometry);
    if (!d3dShader)
        return false;
    // With vertex programs in all its passes, the shader does the blending itself and needs no
    // further support from the declaration.
    if ((m_auiVertexVersion[0] & 0xFFFFu) > 0 && d3dShader->AllPassesHaveVertexPrograms())
        return true;
    NiD3DShaderDeclaration* declaration = d3dShader->GetShaderDeclaration();
    return m_bMixedVertex && declaration && declaration->GetDeclarationFlag() != 0;
}

// Issues the device calls for one group. Without an index buffer the vertices are drawn directly
// in a single call. With one, each strip needs its own indexed call, since strips lie one after
// another in the same buffer.
void NiDX9Renderer::DrawPrimitives(const NiDX9GroupData& groupData)
{
    ++m_uiGeometryDraws;
    if (!groupData.m_pkIndexBuffer)
    {
        m_pDevice->DrawPrimitive(groupData.m_ePrimitiveType, groupData.m_uiBaseVertexIndex,
                                 groupData.m_uiActivePrimitiveCount);
        return;
    }
    std::uint32_t start = 0;
    // A strip count of zero still gives one pass, so an indexed list without strip lengths is
    // drawn once with its active primitive count.
    const std::uint32_t strips = std::max(groupData.m_uiStripCount, 1u);
    for (std::uint32_t k = 0; k < strips; ++k)
    {
        const std::uint32_t length = groupData.m_pusStripLengths ? groupData.m_pusStripLengths[k] : 0;
        // A strip of fewer than three indices draws nothing.
        if (groupData.m_pusStripLengths && length < 3)
        {
            // The start index must move past a skipped strip too, or the strips after it would
            // read the wrong indices. Lengths 5, 2 and 4 draw 3 triangles from index 0, nothing,
            // then 2 triangles from index 7.
            start += length;
            continue;
        }
        const std::uint32_t primitives = groupData.m_pusStripLengths ? length - 2 : groupData.m_uiActivePrimitiveCount;
        m_pDevice->DrawIndexedPrimitive(groupData.m_ePrimitiveType, static_cast<std::int32_t>(groupData.m_uiBaseVertexIndex),
                                        0, groupData.m_uiVertexCount, start, primitives);
        // A strip of n triangles takes n + 2 indices, so this adds the strip's length again.
        // Without strip lengths the value has no further use.
        start += primitives + 2;
    }
}

void NiDX9Renderer::CommitConstants()
{
    if (NiD3DConstantRegisterCache* constants = m_spRenderState ? m_spRenderState->GetConstantRegisterCache() : nullptr)
        constants->Commit();
}

// Draws one piece within the current pass: the whole geometry if partition is null, otherwise that
// partition with its own group data. The order is fixed: transformations, buffers, programs,
// constants, draw, PostRender. With transforms false the caller must have set the model transform
// already, as DrawParticles does.
void NiDX9Renderer::DrawEntry(NiD3DShaderInterface* shader, const DrawArguments& a,
                              NiSkinPartition::Partition* partition, bool transforms)
{
    NiDX9GroupData* data = partition ? static_cast<NiDX9GroupData*>(partition->m_pvRendererData) : a.data;
    if (transforms)
        shader->SetupTransformations(a.geometry, a.skin, partition, data, a.properties, a.effects, *a.world, *a.bound);
    // The shader may hand back other group data than it was given, so from here on only the
    // returned one is used. If it is null nothing is drawn, but PostRender still runs to pair with
    // the setup.
    NiDX9GroupData* drawn = shader->PrepareGeometryBuffers(a.geometry, partition, data, a.properties);
    shader->SetupShaderPrograms(a.geometry, a.skin, partition, drawn, a.properties, a.effects, *a.world, *a.bound);
    // Committed after SetupShaderPrograms and before the draw call, so that constants cached
    // during setup are in force for this draw.
    CommitConstants();
    if (drawn)
    {
        DrawPrimitives(*drawn);
        // Collects the bounds of what was drawn when someone asked for them. A bound that is
        // m_kCurrentBound itself, as particles and lines pass, or one without a positive radius
        // marks the result as unbounded instead of adding a sphere. This runs once a pass, so a
        // shader with two passes adds the same sphere twice.
        if (m_pDrawnBounds)
        {
            if (a.bound == &m_kCurrentBound || a.bound->m_fRadius <= 0.0f)
                m_pDrawnBounds->unbounded = true;
            else
                m_pDrawnBounds->spheres.push_back(*a.bound);
        }
    }
    shader->PostRender(a.geometry, a.skin, partition, drawn, a.properties, a.effects, *a.world, *a.bound);
}

// The frame shared by single, partitioned and batched drawing: the shader is configured once, then
// the body runs once for each pass. Returns 0 when the pipeline was run to its end, even if
// FirstPass offered no pass, and the shader's own non-zero answer when PreProcessPipeline
// declined.
std::uint32_t NiDX9Renderer::RunPassLoop(NiD3DShaderInterface* shader, const DrawArguments& a, PassBody body,
                                         const void* context)
{
    // A non-zero answer leaves before ConfigurePipeline, so neither FinishPipeline nor the reset
    // of the renormalise mark happens; EndBatch does that reset itself for this case.
    if (const std::uint32_t answer =
            shader->PreProcessPipeline(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound))
        return answer;
    shader->ConfigurePipeline(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound);
    if (shader->FirstPass())
    {
        do
        {
            shader->SetupRenderingPass(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound);
            (this->*body)(shader, a, context);
        } while (shader->AdvancePass());
    }
    shader->FinishPipeline(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound);
    if (m_spRenderState)
        m_spRenderState->SetRenormaliseMark(false);
    return 0;
}

// A pass body: the untyped context is the address of DrawWithShader's bool, which stays alive
// because the loop finishes before that method returns.
void NiDX9Renderer::DrawSingle(NiD3DShaderInterface* shader, const DrawArguments& a, const void* transforms)
{
    DrawEntry(shader, a, nullptr, *static_cast<const bool*>(transforms));
}

// A pass body that draws the skin's partitions in turn. It needs a skin with partitions in a.skin,
// which holds after UseHardwareSkinning has answered true.
void NiDX9Renderer::DrawEachPartition(NiD3DShaderInterface* shader, const DrawArguments& a, const void*)
{
    NiSkinPartition* partitions = a.skin->GetSkinPartition();
    for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
        if (!SkipsPartition(shader, partitions->GetPartitions()[i]))
            DrawEntry(shader, a, &partitions->GetPartitions()[i], true);
}

void NiDX9Renderer::DrawBatchEntries(NiD3DShaderInterface* shader, const DrawArguments& a, const void* entries)
{
    for (const BatchEntry& entry : *static_cast<const std::vector<BatchEntry>*>(entries))
    {
        if (entry.partition && SkipsPartition(shader, *entry.partition))
            continue;
        // The copy keeps the batch's shared properties and effects, while geometry, skin, group
        // data, placement and bound are replaced by the entry's own.
        DrawArguments e = a;
        e.geometry = entry.geometry;
        e.skin = entry.geometry->GetSkinInstance();
        e.data = entry.data;
        e.world = &entry.geometry->GetWorldPlacement();
        e.bound = &entry.geometry->GetWorldBound();
        // Kept in step with the entry being drawn. The arguments still point at the geometry's own
        // bound, not at this copy, so DrawEntry can record its sphere.
        m_kCurrentBound = *e.bound;
        DrawEntry(shader, e, entry.partition, true);
    }
}

// Returns 0 without a shader as well, so 0 alone does not prove that something was drawn.
std::uint32_t NiDX9Renderer::DrawWithShader(NiD3DShaderInterface* shader, const DrawArguments& a, bool transforms)
{
    return shader ? RunPassLoop(shader, a, &NiDX9Renderer::DrawSingle, &transforms) : 0;
}

// Only the default shader is limited by the number of blend matrices; other shaders get every
// partition. With a limit of 4, a partition using 5 bones per vertex is left out and one using 4
// is drawn.
bool NiDX9Renderer::SkipsPartition(NiD3DShaderInterface* shader, const NiSkinPartition::Partition& partition) const
{
    return shader == m_spDefaultShader.Get() && partition.m_usBonesPerVertex > m_uiMaxVertexBlendMatrices;
}

std::uint32_t NiDX9Renderer::DrawPartitions(NiD3DShaderInterface* shader, const DrawArguments& a)
{
    const std::uint32_t answer = RunPassLoop(shader, a, &NiDX9Renderer::DrawEachPartition, nullptr);
    // The partitions share one model data, so its change marks are cleared once after the last
    // pass and not per partition. If the shader declined, the marks stay for a later draw.
    if (answer == 0)
        a.geometry->GetModelData()->ClearChangeMarks();
    return answer;
}

// Finds or creates the group data for a geometry and reports through hardware which path it is on.
// For hardware skinning every partition gets its own group data and the first one's is returned to
// stand for the whole; null means the geometry cannot be drawn. The geometry must have model data.
NiDX9GroupData* NiDX9Renderer::PrepareGroupData(NiGeometry* geometry, NiShader* shader, bool& hardware)
{
    NiGeometryData* data = geometry->GetModelData();
    NiSkinInstance* skin = geometry->GetSkinInstance();
    hardware = UseHardwareSkinning(geometry, shader);
    // Volatile data goes to the dynamic group, and so does a skin without hardware support, whose
    // vertices are blended on the processor. The rest stays in the static group.
    const bool dynamic = data->GetConsistency() == NiGeometryData::VOLATILE || (skin && !hardware);
    NiDX9GeometryGroup* group = dynamic ? m_pkDynamicGroup : m_pkStaticGroup;
    if (!group)
        return nullptr;
    if (!hardware)
        return group->CreateGeometryData(data, nullptr, nullptr, 0);
    NiSkinPartition* partitions = skin->GetSkinPartition();
    for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
        group->CreateGeometryData(data, nullptr, &partitions->GetPartitions()[i], 0);
    return static_cast<NiDX9GroupData*>(partitions->GetPartitions()[0].m_pvRendererData);
}

std::uint32_t NiDX9Renderer::DrawGeometry(NiGeometry* geometry)
{
    // Rejected before any group data is made: outside a scene, without model data, or with no
    // vertices.
    NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    if (!m_bInScene || !data || data->GetVertexCount() == 0)
        return 0;
    NiD3DShaderInterface* shader = ShaderFor(geometry);
    bool hardware = false;
    DrawArguments a;
    a.geometry = geometry;
    a.skin = geometry->GetSkinInstance();
    a.data = PrepareGroupData(geometry, shader, hardware);
    a.properties = geometry->GetPropertyState();
    a.effects = geometry->GetEffectState();
    a.world = &geometry->GetWorldPlacement();
    a.bound = &geometry->GetWorldBound();
    // Set before the shader runs, so code called during the pipeline can read the bound of the
    // current geometry.
    m_kCurrentBound = *a.bound;
    if (!shader || !a.data)
        return 0;
    return hardware ? DrawPartitions(shader, a) : DrawWithShader(shader, a, true);
}

void NiDX9Renderer::DrawShape(NiTriShape* shape)
{
    DrawGeometry(shape);
}

void NiDX9Renderer::DrawStrips(NiTriStrips* strips)
{
    DrawGeometry(strips);
}

// --- batches -----------------------------------------------------------------------------------------

void NiDX9Renderer::BeginBatch(NiPropertySet* properties, NiDynamicEffectState* effects)
{
    NiRenderer::BeginBatch(properties, effects);
    m_spBatchProperties = properties;
    m_spBatchEffects = effects;
}

void NiDX9Renderer::BatchGeometry(NiGeometry* geometry)
{
    NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    if (!m_bInScene || !data || data->GetVertexCount() == 0)
        return;
    // The first geometry to be stored picks the shader for the whole batch. While the list is
    // still empty, because earlier geometry got no group data, the next one picks again.
    if (m_kBatch.empty())
        m_spBatchShader = ShaderFor(geometry);
    bool hardware = false;
    NiDX9GroupData* groupData = PrepareGroupData(geometry, m_spBatchShader, hardware);
    if (!groupData)
        return;
    if (!hardware)
    {
        // The entry holds plain pointers, so the caller must keep the geometry and its group data
        // alive until EndBatch has returned.
        m_kBatch.push_back({geometry, nullptr, groupData});
        return;
    }
    NiSkinPartition* partitions = geometry->GetSkinInstance()->GetSkinPartition();
    // A skinned geometry adds one entry per partition, so the pass body can treat partitions and
    // whole meshes alike.
    for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
    {
        NiSkinPartition::Partition& partition = partitions->GetPartitions()[i];
        m_kBatch.push_back({geometry, &partition, static_cast<NiDX9GroupData*>(partition.m_pvRendererData)});
    }
}

void NiDX9Renderer::BatchShape(NiTriShape* shape)
{
    BatchGeometry(shape);
}

void NiDX9Renderer::BatchStrips(NiTriStrips* strips)
{
    BatchGeometry(strips);
}

void NiDX9Renderer::EndBatch()
{
    NiRenderer::EndBatch();
    // The batch state is moved into locals before anything is drawn: the members are empty again
    // on each way out, and the local references keep shader, properties and effects alive during
    // the loop.
    NiRefPtr<NiD3DShaderInterface> shader = m_spBatchShader;
    m_spBatchShader = nullptr;
    // The entries hold no reference to their geometry: they never outlive this call,
    // whatever the shader answers.
    std::vector<BatchEntry> entries;
    entries.swap(m_kBatch);
    NiRefPtr<NiPropertySet> properties = m_spBatchProperties;
    NiRefPtr<NiDynamicEffectState> effects = m_spBatchEffects;
    m_spBatchProperties = nullptr;
    m_spBatchEffects = nullptr;
    if (entries.empty() || !shader)
        return;

    // PreProcessPipeline and the other per-pipeline calls want one geometry, so the first entry
    // stands for the batch; DrawBatchEntries puts in the real one for each draw.
    NiGeometry* first = entries.front().geometry;
    DrawArguments a;
    a.geometry = first;
    a.skin = first->GetSkinInstance();
    a.data = entries.front().data;
    a.properties = properties;
    a.effects = effects;
    a.world = &first->GetWorldPlacement();
    a.bound = &first->GetWorldBound();
    if (RunPassLoop(shader, a, &NiDX9Renderer::DrawBatchEntries, &entries) == 0)
        for (BatchEntry& entry : entries)
            entry.geometry->GetModelData()->ClearChangeMarks();
    else if (m_spRenderState)
        m_spRenderState->SetRenormaliseMark(false);
}

// --- particles, lines and screen elements -------------------------------------------------------------

void NiDX9Renderer::DrawParticles(NiParticles* particles)
{
    NiGeometryData* data = particles ? particles->GetModelData() : nullptr;
    if (!m_bInScene || !data || !NiIsOfClass(NiParticlesData::ms_kClassInfo, data) || !m_pkDynamicGroup ||
        !m_spDefaultShader)
        return;
    auto* particleData = static_cast<NiParticlesData*>(data);
    const std::uint32_t active = particleData->GetActiveVertexCount();
    // At the limit of 16383 particles there are 65532 vertices, so the highest index is 65531.
    if (active == 0 || active > 0x3FFFu) // four vertices each must stay 16-bit indexable
        return;
    NiDX9GroupData* groupData = m_pkDynamicGroup->CreateGeometryData(data, nullptr, nullptr, 0);
    if (!groupData)
        return;
    groupData->m_bPackedByDraw = true;
    // Only the change bits survive from the old flags; the rest is rewritten to match the vertex
    // layout built below.
    groupData->m_uiFlags = (groupData->m_uiFlags & NiDX9GroupData::CHANGE_MASK) | NiDX9GroupData::HAS_NORMALS |
                           1u << NiDX9GroupData::TEXTURE_SET_SHIFT;
    groupData->SetStreamCount(1);
    groupData->m_uiFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    groupData->m_kStrides.assign(1, 36);
    // Each particle is a quad of 4 vertices, 2 triangles and 6 indices: 10 particles give 40, 20
    // and 60.
    groupData->m_uiVertexCount = groupData->m_uiActiveVertexCount = 4 * active;
    groupData->m_uiPrimitiveCount = groupData->m_uiActivePrimitiveCount = 2 * active;
    groupData->m_ePrimitiveType = D3DPT_TRIANGLELIST;
    groupData->m_uiStripCount = 1;
    groupData->m_pusStripLengths = nullptr;
    groupData->m_uiIndexCount = groupData->m_uiIndexCapacity = 6 * active;
    IDirect3DIndexBuffer9* quads = m_spIBManager->GetQuadIndexBuffer(active, false, 0, D3DPOOL_MANAGED);
    if (!quads || !m_spVBManager->AllocateStream(*groupData, 0))
        return;
    // The quad buffer belongs to the index buffer manager, and the group data releases what it
    // holds, so it needs a reference of its own. Taking it before the reset also covers the case
    // where the group already holds this same buffer.
    quads->AddRef();
    groupData->m_pkIndexBuffer.reset(quads);
    m_kCurrentBound = particles->GetWorldBound();

    const NiPlacement& world = particles->GetWorldPlacement();
    if (m_spRenderState)
        m_spRenderState->SetVertexBlend(0);
    // Done by hand because the draw below passes transforms as false, so DrawEntry will not call
    // SetupTransformations. It comes before the camera axes are read.
    SetModelTransform(world, true);
    // The world transform will scale the corners, so the offsets are divided by that scale first.
    // With scale 2 and radius 3 the offset is 1.5 in model space and 3 in the world. A zero scale
    // falls back to 1 to avoid dividing by zero.
    const float h = world.m_fScale != 0.0f ? 1.0f / world.m_fScale : 1.0f;
    const NiPoint3 right = m_kModelCamRight;
    const NiPoint3 up = m_kModelCamUp;
    // The two half diagonals of the quad. Subtracting and adding them gives lower left, lower
    // right, upper right and upper left, the order in which kCorners lists the texture
    // coordinates.
    const NiPoint3 a = (up + right) * h;
    const NiPoint3 b = (up - right) * h;
    const NiPoint3 normal = right.Cross(up);

    NiDX9GroupData::Stream& stream = *groupData->GetStream(0);
    auto* out = static_cast<std::uint8_t*>(
        m_spVBManager->LockVertexBuffer(stream.m_pkBuffer, stream.m_uiOffset, stream.m_uiSize, stream.m_uiLockFlags));
    if (!out)
        return;
    const NiPoint3* positions = data->GetVertices();
    const NiColorA* colors = data->GetColors();
    const float* radii = particleData->GetRadii();
    const float* sizes = particleData->GetSizes();
    static constexpr float kCorners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::uint32_t i = 0; i < active; ++i)
    {
        const NiPoint3 p = positions ? positions[i] : NiPoint3();
        // A missing array counts as 1, so the half edge of a quad is radius times size, whichever
        // of them exists.
        const float s = (radii ? radii[i] : 1.0f) * (sizes ? sizes[i] : 1.0f);
        const NiPoint3 corners[4] = {p - a * s, p - b * s, p + a * s, p + b * s};
        const std::uint32_t color = colors ? PackedColor(colors[i]) : 0xFFFFFFFFu;
        for (int k = 0; k < 4; ++k)
        {
            // Nine floats make the 36-byte stride: position 12, normal 12, colour 4, texture
            // coordinates 8. Slot 6 is only a placeholder, into which the packed colour's bits are
            // copied, since assigning it would convert the integer to a float.
            float vertex[9] = {corners[k].x, corners[k].y, corners[k].z, normal.x, normal.y, normal.z, 0.0f,
                               kCorners[k][0], kCorners[k][1]};
            std::memcpy(&vertex[6], &color, 4);
            std::memcpy(out + (std::size_t(i) * 4 + k) * 36, vertex, 36);
        }
    }
    m_spVBManager->UnlockVertexBuffer(stream.m_pkBuffer);

    DrawArguments args;
    args.geometry = particles;
    args.data = groupData;
    args.properties = particles->GetPropertyState();
    args.effects = particles->GetEffectState();
    args.world = &world;
    args.bound = &m_kCurrentBound;
    DrawWithShader(m_spDefaultShader, args, false);
}

void NiDX9Renderer::DrawLines(NiLines* lines)
{
    NiGeometryData* data = lines ? lines->GetModelData() : nullptr;
    if (!m_bInScene || !data || data->GetVertexCount() == 0 || !NiIsOfClass(NiLinesData::ms_kClassInfo, data) ||
        !m_pkDynamicGroup || !m_spDefaultShader)
        return;
    NiDX9GroupData* groupData = m_pkDynamicGroup->CreateGeometryData(data, nullptr, nullptr, 0);
    if (!groupData)
        return;
    m_kCurrentBound = lines->GetWorldBound();
    const std::uint32_t vertices = data->GetVertexCount();
    std::uint32_t indexCount = 0;
    // The index buffer depends on the vertex count and the line flags, and the manager reports
    // through indexCount how many indices are to be drawn.
    IDirect3DIndexBuffer9* indices = m_spIBManager->GetLineIndexBuffer(
        vertices, static_cast<NiLinesData*>(data)->GetFlags(), indexCount, 0, D3DPOOL_MANAGED);
    if (!indices || indexCount == 0)
        return;
    const NiColorA* colors = data->GetColors();
    const NiFloatPair* uvs = data->GetTextureSets() ? data->GetTextures() : nullptr;
    // The vertex grows with the data present: 12 bytes for the position, 4 more for a colour and 8
    // more for texture coordinates, so 24 with both. The format flags must agree with the stride
    // and the write order below.
    std::uint32_t fvf = D3DFVF_XYZ;
    std::uint32_t stride = 12;
    if (colors)
    {
        fvf |= D3DFVF_DIFFUSE;
        stride += 4;
    }
    if (uvs)
    {
        fvf |= D3DFVF_TEX1;
        stride += 8;
    }
    groupData->m_bPackedByDraw = true;
    groupData->m_uiFlags = (groupData->m_uiFlags & NiDX9GroupData::CHANGE_MASK) |
                           (uvs ? 1u << NiDX9GroupData::TEXTURE_SET_SHIFT : 0u);
    groupData->SetStreamCount(1);
    groupData->m_uiFVF = fvf;
    groupData->m_kStrides.assign(1, stride);
    groupData->m_uiVertexCount = groupData->m_uiActiveVertexCount = vertices;
    groupData->m_ePrimitiveType = D3DPT_LINELIST;
    groupData->m_uiStripCount = 1;
    groupData->m_pusStripLengths = nullptr;
    groupData->m_uiIndexCount = indexCount;
    // A line list uses two indices per line, so 10 indices draw 5 lines.
    groupData->m_uiPrimitiveCount = groupData->m_uiActivePrimitiveCount = indexCount / 2;
    if (!m_spVBManager->AllocateStream(*groupData, 0))
        return;
    indices->AddRef();
    groupData->m_pkIndexBuffer.reset(indices);
    NiDX9GroupData::Stream& stream = *groupData->GetStream(0);
    auto* out = static_cast<std::uint8_t*>(
        m_spVBManager->LockVertexBuffer(stream.m_pkBuffer, stream.m_uiOffset, stream.m_uiSize, stream.m_uiLockFlags));
    if (!out)
        return;
    const NiPoint3* positions = data->GetVertices();
    for (std::uint32_t i = 0; i < vertices; ++i)
    {
        std::uint8_t* vertex = out + std::size_t(i) * stride;
        const NiPoint3 p = positions ? positions[i] : NiPoint3();
        std::memcpy(vertex, &p.x, 12);
        // The write position moves on only for parts that exist: texture coordinates land at byte
        // 16 behind a colour and at byte 12 without one.
        std::size_t at = 12;
        if (colors)
        {
            const std::uint32_t color = PackedColor(colors[i]);
            std::memcpy(vertex + at, &color, 4);
            at += 4;
        }
        if (uvs)
            std::memcpy(vertex + at, &uvs[i], 8);
    }
    m_spVBManager->UnlockVertexBuffer(stream.m_pkBuffer);

    DrawArguments args;
    args.geometry = lines;
    args.data = groupData;
    args.properties = lines->GetPropertyState();
    args.effects = lines->GetEffectState();
    args.world = &lines->GetWorldPlacement();
    args.bound = &m_kCurrentBound;
    DrawWithShader(m_spDefaultShader, args, true);
}

void NiDX9Renderer::DrawScreenPolygon(NiScreenPolygon* polygon)
{
    if (!m_bInScene || !polygon || polygon->GetVertexCount() < 3 || !m_pkGroupManager || !m_spDefaultShader)
        return;
    NiDX9GroupData* groupData = m_pkGroupManager->CreateScreenPolygonData(m_pkStaticGroup, polygon, 0);
    if (!groupData)
        return;
    groupData->m_bPackedByDraw = true;
    groupData->m_uiFlags = (groupData->m_uiFlags & NiDX9GroupData::CHANGE_MASK) |
                           (polygon->GetTextureCoords() ? 1u << NiDX9GroupData::TEXTURE_SET_SHIFT : 0u);
    const std::uint32_t vertices = polygon->GetVertexCount();
    // Missing streams or another vertex count mean the old contents cannot be reused, so
    // everything is packed whatever the polygon's marks say. The test must come before the new
    // count is stored.
    const bool fresh = !groupData->HasAllStreams() || groupData->m_uiVertexCount != vertices;
    groupData->m_uiVertexCount = groupData->m_uiActiveVertexCount = vertices;
    groupData->m_uiIndexCount = vertices;
    // A polygon of n vertices makes n - 2 triangles, hence the minimum of 3 vertices checked at
    // the top.
    groupData->m_uiPrimitiveCount = groupData->m_uiActivePrimitiveCount = vertices - 2;
    groupData->m_uiStripCount = 1;
    const std::uint32_t marks = fresh ? 0xFFFFFFFFu : polygon->GetChangeMarks();
    if (marks && !m_spVBManager->PackScreenPolygon(*polygon, m_fNearDepth, m_fDepthRange, marks, *groupData, nullptr))
        return;
    // Reached only if packing succeeded or was not needed; after a failure the polygon keeps its
    // marks.
    polygon->SetChangeMarks(0);

    // Screen elements bypass the camera: an identity view and the screen projection are set for
    // this draw and the camera's matrices put back afterwards. The early returns all lie above, so
    // none leaves the screen matrices in place.
    m_pDevice->SetTransform(D3DTS_VIEW, &m_kIdentity);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &m_kScreenToClip);
    static const NiPlacement kIdentity;
    static const NiBoundSphere kNoBound;
    DrawArguments args;
    args.data = groupData;
    args.properties = polygon->GetPropertyState();
    args.world = &kIdentity;
    args.bound = &kNoBound;
    DrawWithShader(m_spDefaultShader, args, true);
    m_pDevice->SetTransform(D3DTS_VIEW, &m_kView);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &m_kProj);
}

// Brings the group data of a screen texture up to date and returns whether it can be drawn.
// Unchanged textures return early; otherwise all rectangles are rebuilt in scratch arrays that are
// kept between calls, then packed into vertex and index buffers. The caller guarantees at least
// one rectangle and no more than 16383.
bool NiDX9Renderer::RepackScreenTexture(NiScreenTexture& texture, NiDX9GroupData& groupData)
{
    const std::uint32_t rects = texture.GetScreenRectCount();
    const std::uint32_t vertices = rects * 4;
    groupData.m_bPackedByDraw = true;
    groupData.m_uiFlags = (groupData.m_uiFlags & NiDX9GroupData::CHANGE_MASK) | NiDX9GroupData::SCREEN_TEXTURE |
                          1u << NiDX9GroupData::TEXTURE_SET_SHIFT;
    const bool fresh = !groupData.HasAllStreams() || groupData.m_uiVertexCount < vertices;
    groupData.m_uiVertexCount = groupData.m_uiActiveVertexCount = vertices;
    groupData.m_uiPrimitiveCount = groupData.m_uiActivePrimitiveCount = rects * 2;
    groupData.m_ePrimitiveType = D3DPT_TRIANGLELIST;
    groupData.m_uiStripCount = 1;
    groupData.m_pusStripLengths = nullptr;
    if (!fresh && texture.GetChangeMarks() == 0)
        return true;

    m_kScreenPositions.resize(std::size_t(vertices) * 2);
    m_kScreenColors.resize(vertices);
    m_kScreenUVs.resize(vertices);
    NiTexturingProperty* property = texture.GetTexturingProperty();
    NiTexturingProperty::Map* base = property ? property->GetBaseMap() : nullptr;
    NiTexture* image = base ? base->GetTexture() : nullptr;
    // Texel positions are divided by the image size to give 0 to 1 coordinates. Without an image,
    // or with a zero size, the divisor is 1, which avoids dividing by zero.
    const float textureWidth = image && image->GetWidth() ? float(image->GetWidth()) : 1.0f;
    const float textureHeight = image && image->GetHeight() ? float(image->GetHeight()) : 1.0f;
    const auto targetWidth = static_cast<std::int32_t>(GetTargetWidth());
    const auto targetHeight = static_cast<std::int32_t>(GetTargetHeight());
    // Brings a position into the target by whole target sizes, so negative values count from the
    // far edge: with a width of 800, -10 becomes 790 and 810 becomes 10. A size of zero or less is
    // returned untouched, as the loops would never end.
    const auto wrap = [](std::int32_t value, std::int32_t size)
    {
        if (size <= 0)
            return value;
        while (value < 0)
            value += size;
        while (value >= size)
            value -= size;
        return value;
    };
    for (std::uint32_t r = 0; r < rects; ++r)
    {
        const NiScreenTexture::ScreenRect& rect = texture.GetScreenRect(r);
        // Direct3D 9 puts pixel centres at whole coordinates, so the half pixel shift lines texels
        // up with pixels.
        const float left = float(wrap(rect.m_sPixLeft, targetWidth)) - 0.5f;
        const float top = float(wrap(rect.m_sPixTop, targetHeight)) - 0.5f;
        const float u = rect.m_usTexLeft / textureWidth;
        const float v = rect.m_usTexTop / textureHeight;
        const float du = rect.m_usPixWidth / textureWidth;
        const float dv = rect.m_usPixHeight / textureHeight;
        for (std::uint32_t k = 0; k < 4; ++k)
        {
            // The corners run upper left, lower left, upper right, lower right, and the index
            // pattern below depends on this order.
            const bool second = k >= 2; // third and fourth corners: right side
            const bool lower = k == 1 || k == 3;
            const std::size_t n = std::size_t(r) * 4 + k;
            m_kScreenPositions[n * 2] = left + (second ? rect.m_usPixWidth : 0);
            m_kScreenPositions[n * 2 + 1] = top + (lower ? rect.m_usPixHeight : 0);
            m_kScreenColors[n] = rect.m_kColor;
            m_kScreenUVs[n] = NiFloatPair(u + (second ? du : 0.0f), v + (lower ? dv : 0.0f));
        }
    }
    if (!m_spVBManager->PackScreenTexture(vertices, m_kScreenPositions.data(), m_kScreenColors.data(),
                                          m_kScreenUVs.data(), 0xFFFFFFFFu, groupData, nullptr))
        return false;
    // The pattern depends only on the rectangle's number, so the array is rebuilt only when it
    // must grow and its beginning serves smaller textures.
    if (m_kScreenIndices.size() < std::size_t(rects) * 6)
    {
        m_kScreenIndices.resize(std::size_t(rects) * 6);
        for (std::uint32_t r = 0; r < rects; ++r)
        {
            const auto n = static_cast<std::uint16_t>(r * 4);
            // Two triangles share the diagonal between corners 1 and 2; the second rectangle gets
            // 4, 5, 6 and 6, 5, 7.
            const std::uint16_t quad[6] = {n, std::uint16_t(n + 1), std::uint16_t(n + 2),
                                           std::uint16_t(n + 2), std::uint16_t(n + 1), std::uint16_t(n + 3)};
            std::copy(quad, quad + 6, m_kScreenIndices.begin() + std::ptrdiff_t(r) * 6);
        }
    }
    std::uint32_t capacity = rects * 6;
    // The old buffer is released from the group data and handed to PackBuffer, and whatever comes
    // back is owned by the group data again.
    IDirect3DIndexBuffer9* packed = m_spIBManager->PackBuffer(
        m_kScreenIndices.data(), rects * 6, groupData.m_pkIndexBuffer.release(), capacity,
        groupData.m_bSoftwareVP ? std::uint32_t(D3DUSAGE_SOFTWAREPROCESSING) : 0u, D3DPOOL_MANAGED);
    groupData.m_pkIndexBuffer.reset(packed);
    groupData.m_uiIndexCount = rects * 6;
    texture.SetChangeMarks(0);
    return packed != nullptr;
}

void NiDX9Renderer::DrawScreenTexture(NiScreenTexture* texture)
{
    const std::uint32_t rects = texture ? texture->GetScreenRectCount() : 0;
    // Four 16-bit indices a rectangle.
    if (!m_bInScene || rects == 0 || rects > 0x3FFFu || !m_pkGroupManager || !m_spDefaultShader)
        return;
    // Built on first use and shared by all screen textures: colours come from the vertices, alpha
    // blends over the background, and depth is neither tested nor written.
    if (!m_spScreenTextureProperties)
    {
        m_spScreenTextureProperties = new NiPropertySet;
        auto* vertexColors = new NiVertexColorProperty;
        vertexColors->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
        vertexColors->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
        auto* alpha = new NiAlphaProperty;
        alpha->SetAlphaBlending(true);
        alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
        alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
        auto* depth = new NiZBufferProperty;
        depth->SetZBufferTest(false);
        depth->SetZBufferWrite(false);
        m_spScreenTextureProperties->SetProperty(vertexColors);
        m_spScreenTextureProperties->SetProperty(alpha);
        m_spScreenTextureProperties->SetProperty(depth);
    }
    NiDX9GroupData* groupData = m_pkGroupManager->CreateScreenTextureData(m_pkStaticGroup, texture, 0);
    // Packing comes before any renderer state is changed, so a failure here has nothing to
    // restore.
    if (!groupData || !RepackScreenTexture(*texture, *groupData))
        return;
    if (NiTexturingProperty* property = texture->GetTexturingProperty())
        m_spScreenTextureProperties->SetProperty(property);
    // The current states are remembered and replaced for this draw, with no dynamic effects, and
    // put back at the end.
    NiPropertySet* previousProperties = GetCurrentPropertyState();
    NiDynamicEffectState* previousEffects = GetCurrentEffectState();
    SetCurrentPropertyState(m_spScreenTextureProperties);
    SetCurrentEffectState(nullptr);

    static const NiPlacement kIdentity;
    static const NiBoundSphere kNoBound;
    DrawArguments args;
    args.data = groupData;
    args.properties = m_spScreenTextureProperties;
    args.world = &kIdentity;
    args.bound = &kNoBound;
    DrawWithShader(m_spDefaultShader, args, true);

    // The property set is shared, so the default texturing property goes back in; otherwise the
    // next screen texture without one of its own would be drawn with this image.
    m_spScreenTextureProperties->SetProperty(NiPropertySet::GetDefaultProperty(NiProperty::TEXTURING));
    SetCurrentPropertyState(previousProperties);
    SetCurrentEffectState(previousEffects);
}
