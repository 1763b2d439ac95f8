/*
 * Holds what one rendering pass needs (texture stages, a render state list, shader programs and
 * their constant maps) and sends it to the renderer's state cache. SetD3DRenderer has to come
 * first: without a cache the two setup functions do nothing, and until the limits are set SetStage
 * refuses every index. For a draw, SetupRenderingPass applies states and textures,
 * SetupShaderPrograms sets shaders and constants, and PostProcessRenderingPass restores the state
 * list afterwards. Passes come from a pool and go back to it when their count drops to zero.
 */
#include "engine/shaders/NiD3DRenderPass.h"

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiText.h"
#include "engine/shaders/NiD3DObjectPool.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"
#include "engine/shaders/NiD3DStageStateSet.h"
#include "engine/shaders/NiD3DStateList.h"
#include "engine/shaders/NiD3DVertexProgram.h"

namespace
{
// What all passes share about the current renderer. Only the device is held by a reference; the
// renderer and the state cache are plain pointers. The limits are zero until SetDeviceLimits is
// called.
struct Binding
{
    NiDX9Renderer* m_pkRenderer = nullptr;
    NiD3DStateCache* m_pkRenderState = nullptr;
    d3d9::UniquePtr<IDirect3DDevice9> m_spDevice;
    std::uint32_t m_uiBlendStages = 0;
    std::uint32_t m_uiSimultaneousTextures = 0;
    std::uint32_t m_uiSamplers = 0;
};

Binding& PassBinding()
{
    static Binding binding;
    return binding;
}

NiD3DObjectPool<NiD3DRenderPass>& RenderPassPool()
{
    static NiD3DObjectPool<NiD3DRenderPass> pool(8);
    return pool;
}

} // namespace

NiD3DRenderPass::NiD3DRenderPass() = default;

NiD3DRenderPass::~NiD3DRenderPass()
{
    Reset();
}

NiD3DRenderPass* NiD3DRenderPass::Create()
{
    NiD3DRenderPass* pass = RenderPassPool().Take();
    // Reset clears this mark, so it has to be set on each take. The reference count is not raised
    // here.
    pass->m_bPooled = true;
    return pass;
}

void NiD3DRenderPass::SetD3DRenderer(NiDX9Renderer* renderer)
{
    Binding& binding = PassBinding();
    binding.m_pkRenderer = renderer;
    // The old device and cache are dropped even when the new renderer is null. The limits are not:
    // they keep their last values until another renderer is bound.
    binding.m_spDevice.reset();
    binding.m_pkRenderState = nullptr;
    if (renderer)
    {
        if (IDirect3DDevice9* device = renderer->GetD3DDevice())
        {
            // The smart pointer gives up a reference when it is reset, so it needs one of its own
            // here.
            device->AddRef();
            binding.m_spDevice.reset(device);
        }
        binding.m_pkRenderState = renderer->GetRenderState();
        SetDeviceLimits(renderer->GetMaxTextureBlendStages(), renderer->GetMaxSimultaneousTextures(),
                        renderer->GetMaxSamplers());
    }
    // Stages, state lists and stage state sets keep their own binding and must follow this one,
    // also when it becomes null.
    NiD3DPassStage::SetD3DRenderer(renderer);
    NiD3DStateList::SetD3DRenderState(binding.m_pkRenderState);
    NiD3DStageStateSet::SetD3DRenderState(binding.m_pkRenderState);
}

NiDX9Renderer* NiD3DRenderPass::GetD3DRenderer()
{
    return PassBinding().m_pkRenderer;
}

NiD3DStateCache* NiD3DRenderPass::GetD3DRenderState()
{
    return PassBinding().m_pkRenderState;
}

IDirect3DDevice9* NiD3DRenderPass::GetD3DDevice()
{
    return PassBinding().m_spDevice.get();
}

void NiD3DRenderPass::SetDeviceLimits(std::uint32_t blendStages, std::uint32_t simultaneousTextures,
                                      std::uint32_t samplers)
{
    // The sampler limit is what SetStage checks before it indexes the stage array, so it is capped
    // at kMaxSamplers whatever the device reports. The number of simultaneous textures is only
    // compared with counts, so it is stored as given.
    Binding& binding = PassBinding();
    binding.m_uiBlendStages = blendStages < kMaxSamplers ? blendStages : kMaxSamplers;
    binding.m_uiSimultaneousTextures = simultaneousTextures;
    binding.m_uiSamplers = samplers < kMaxSamplers ? samplers : kMaxSamplers;
}

std::uint32_t NiD3DRenderPass::GetMaxTextureBlendStages()
{
    return PassBinding().m_uiBlendStages;
}

std::uint32_t NiD3DRenderPass::GetMaxSimultaneousTextures()
{
    return PassBinding().m_uiSimultaneousTextures;
}

std::uint32_t NiD3DRenderPass::GetMaxSamplers()
{
    return PassBinding().m_uiSamplers;
}

bool NiD3DRenderPass::FreePools()
{
    // Passes hold stages and lists, so they go first.
    bool freed = RenderPassPool().FreeBlocks();
    // The call stands left of the && so that each pool is tried even when an earlier one could not
    // be freed. The answer is true only if all four were.
    freed = NiD3DPassStage::FreePool() && freed;
    freed = NiD3DStateList::FreePool() && freed;
    return NiD3DStageStateSet::FreePool() && freed;
}

void NiD3DRenderPass::DropReference()
{
    // A count already at zero is left alone instead of wrapping round. The last reference hands
    // the pass to the pool; it is not deleted here.
    if (m_uiRefCount && --m_uiRefCount == 0)
        RenderPassPool().Recycle(this);
}

NiD3DShaderConstantMap::DrawState NiD3DRenderPass::MakeDrawState(NiGeometry* geometry, NiSkinInstance* skin,
                                                                 Partition* partition, NiDX9GroupData* renderData,
                                                                 NiPropertySet* properties,
                                                                 NiDynamicEffectState* effects,
                                                                 const NiPlacement& world, const NiBoundSphere& bound,
                                                                 std::uint32_t pass, bool shaderWide)
{
    NiD3DShaderConstantMap::DrawState draw;
    draw.m_pkGeometry = geometry;
    draw.m_pkSkin = skin;
    draw.m_pkPartition = partition;
    draw.m_pvBufferData = renderData;
    draw.m_pkProperties = properties;
    draw.m_pkEffects = effects;
    // World and bound are kept by address, so the draw state must not outlive the objects the
    // caller passed in.
    draw.m_pkWorld = &world;
    draw.m_pkBound = &bound;
    draw.m_uiPass = pass;
    draw.m_bShaderWide = shaderWide;
    return draw;
}

void NiD3DRenderPass::Reset()
{
    // SetStage keeps m_uiUsedStages one above the highest filled slot, so no slot beyond it needs
    // clearing. The slots are emptied directly, which is why all four counters are set to zero
    // together afterwards.
    for (std::uint32_t i = 0; i < m_uiUsedStages; ++i)
        m_aspStages[i] = nullptr;
    m_uiNextStageIndex = m_uiStageCount = m_uiTexturedStageCount = m_uiUsedStages = 0;
    NiD3DStateList::Release(m_pkStateList);
    // The list is held by a plain pointer; nulling it lets GetOrCreateRenderStateList make a fresh
    // one and keeps a second Reset from releasing it again.
    m_pkStateList = nullptr;
    SetPixelConstantMap(nullptr);
    SetVertexConstantMap(nullptr);
    SetPixelShaderProgram(nullptr);
    SetVertexShaderProgram(nullptr);
    for (char** text : {&m_pcPixelFile, &m_pcPixelEntry, &m_pcPixelTarget, &m_pcVertexFile, &m_pcVertexEntry,
                        &m_pcVertexTarget})
        SetText(*text, nullptr);
    m_bSoftwareVertexProcessing = false;
    m_bPooled = false;
}

// The copy is made before the old text is freed, so the new text may be the member itself or a
// part of it. Empty text is stored as null.
void NiD3DRenderPass::SetText(char*& member, const char* text)
{
    char* copy = text && *text ? NiCopyText(text) : nullptr;
    delete[] member;
    member = copy;
}

// Answers 1 for an index at or above the sampler limit, else 0. With slots 0, 1 and 3 filled in
// that order, the next index is 2, the used count 4 and the stage count 3. Clearing slot 1 moves
// the next index back to 1 but leaves the used count at 4, because slot 3 is still filled.
std::uint32_t NiD3DRenderPass::SetStage(std::uint32_t index, NiD3DPassStage* stage)
{
    if (index >= GetMaxSamplers())
        return 1;
    // The old stage leaves the counts before it is replaced, so replacing a stage does not count
    // the slot twice.
    if (NiD3DPassStage* old = m_aspStages[index])
    {
        --m_uiStageCount;
        if (old->GetTexture())
            --m_uiTexturedStageCount;
    }
    m_aspStages[index] = stage;
    if (stage)
    {
        stage->SetStageIndex(index);
        ++m_uiStageCount;
        if (stage->GetTexture())
            ++m_uiTexturedStageCount;
        // Only a stage placed exactly at the next index moves it on; one placed further up leaves
        // a gap and the index where it was.
        if (index == m_uiNextStageIndex)
            ++m_uiNextStageIndex;
        if (index >= m_uiUsedStages)
            m_uiUsedStages = index + 1;
    }
    else
    {
        if (m_uiNextStageIndex && index == m_uiNextStageIndex - 1)
            --m_uiNextStageIndex;
        // Walks back over gaps as well: with only slots 0 and 3 filled, clearing 3 brings the used
        // count from 4 down to 1.
        while (m_uiUsedStages && !m_aspStages[m_uiUsedStages - 1])
            --m_uiUsedStages;
    }
    return 0;
}

NiD3DPassStage* NiD3DRenderPass::GetStage(std::uint32_t index) const
{
    return index < m_uiUsedStages ? m_aspStages[index].Get() : nullptr;
}

// New textures are taken to go into the slots from the next index on, hence the last test. With 8
// blend stages, 4 simultaneous textures, next index 3 and 2 textured stages, one stage with one
// texture fits (3 + 1 = 4), but two textures do not (3 + 2 = 5), although the textured count alone
// would allow them.
bool NiD3DRenderPass::CanAddStages(std::uint32_t stages, std::uint32_t textures) const
{
    const std::uint32_t blendStages = GetMaxTextureBlendStages();
    const std::uint32_t simultaneous = GetMaxSimultaneousTextures();
    return blendStages >= m_uiNextStageIndex + stages && simultaneous >= m_uiTexturedStageCount + textures &&
           simultaneous >= m_uiNextStageIndex + textures;
}

// Made on first demand, so a pass without render states has no list, and setup and post-processing
// skip it. The pass keeps the list until Reset.
NiD3DStateList* NiD3DRenderPass::GetOrCreateRenderStateList()
{
    if (!m_pkStateList)
        m_pkStateList = NiD3DStateList::Create();
    return m_pkStateList;
}

// Null is allowed: SetupShaderPrograms then sets the pixel shader without writing constants for
// it. The vertex map works the same way.
void NiD3DRenderPass::SetPixelConstantMap(NiD3DShaderConstantMap* map)
{
    m_spPixelConstants = map;
}

NiD3DShaderConstantMap* NiD3DRenderPass::GetPixelConstantMap() const
{
    return m_spPixelConstants;
}

void NiD3DRenderPass::SetVertexConstantMap(NiD3DShaderConstantMap* map)
{
    m_spVertexConstants = map;
}

NiD3DShaderConstantMap* NiD3DRenderPass::GetVertexConstantMap() const
{
    return m_spVertexConstants;
}

void NiD3DRenderPass::SetPixelShaderProgram(NiD3DPixelProgram* program)
{
    m_spPixelProgram = program;
}

NiD3DPixelProgram* NiD3DRenderPass::GetPixelShaderProgram() const
{
    return m_spPixelProgram;
}

void NiD3DRenderPass::SetVertexShaderProgram(NiD3DVertexProgram* program)
{
    m_spVertexProgram = program;
}

NiD3DVertexProgram* NiD3DRenderPass::GetVertexShaderProgram() const
{
    return m_spVertexProgram;
}

std::uint32_t NiD3DRenderPass::SetupShaderPrograms(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                                   NiDX9GroupData* renderData, NiPropertySet* properties,
                                                   NiDynamicEffectState* effects, const NiPlacement& world,
                                                   const NiBoundSphere& bound, std::uint32_t pass)
{
    NiD3DStateCache* cache = GetD3DRenderState();
    if (!cache)
        return 0;
    const NiD3DShaderConstantMap::DrawState draw =
        MakeDrawState(geometry, skin, partition, renderData, properties, effects, world, bound, pass, false);

    if (m_spPixelProgram)
    {
        cache->SetPixelShader(m_spPixelProgram->GetPixelShader(), false);
        // Constants are written only when there is a program, since the map is handed the program
        // they are for.
        if (m_spPixelConstants)
            m_spPixelConstants->SetShaderConstants(m_spPixelProgram, draw);
    }
    else
    {
        // Setting null is needed to take off a shader that an earlier pass left in the cache.
        cache->SetPixelShader(nullptr, false);
    }

    if (!m_spVertexProgram)
    {
        cache->SetVertexShader(nullptr, false);
        // Without a vertex program the vertex layout has to come from the geometry's buffers. The
        // caller's data is preferred, then the partition's, then that of the geometry's model
        // data.
        const NiDX9GroupData* data = renderData;
        if (!data && partition)
            data = static_cast<const NiDX9GroupData*>(partition->m_pvRendererData);
        if (!data && geometry && geometry->GetModelData())
            data = static_cast<const NiDX9GroupData*>(geometry->GetModelData()->GetRendererData());
        // A nonzero FVF wins over a declaration. With neither, the cache keeps the layout set
        // before.
        if (data && data->m_uiFVF)
            cache->SetFVF(data->m_uiFVF, false);
        else if (data && data->m_pkVertexDeclaration)
            cache->SetVertexDeclaration(data->m_pkVertexDeclaration, false);
        // Leaving here keeps the coordinate settings of the fixed-function stages, which the loop
        // further down would overwrite.
        return 0;
    }

    cache->SetVertexShader(m_spVertexProgram->GetVertexShader(), false);
    if (m_spVertexConstants)
        m_spVertexConstants->SetShaderConstants(m_spVertexProgram, draw);
    // A vertex program reads plain coordinate sets: generated coordinates and
    // non-projected transforms of the fixed-function stages would spoil its input.
    for (std::uint32_t i = 0; i < GetMaxTextureBlendStages(); ++i)
    {
        std::uint32_t flags = D3DTTFF_DISABLE;
        std::uint32_t value = 0;
        bool save = false;
        // Only the projection bit survives: a stage with D3DTTFF_COUNT3 | D3DTTFF_PROJECTED gets
        // D3DTTFF_PROJECTED, while one with plain D3DTTFF_COUNT2 gets D3DTTFF_DISABLE. Empty slots
        // and stages without this state are disabled as well.
        if (i < m_uiUsedStages && m_aspStages[i] &&
            m_aspStages[i]->GetStateSet().GetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, value, save) &&
            (value & D3DTTFF_PROJECTED))
            flags = D3DTTFF_PROJECTED;
        // Stage i reads coordinate set i, which also removes any generation mode held in the upper
        // bits of this state.
        cache->SetTextureStageState(i, D3DTSS_TEXCOORDINDEX, i, false);
        cache->SetTextureStageState(i, D3DTSS_TEXTURETRANSFORMFLAGS, flags, false);
    }
    return 0;
}

std::uint32_t NiD3DRenderPass::SetupRenderingPass(NiGeometry*, NiSkinInstance*, NiDX9GroupData*,
                                                  NiPropertySet* properties, NiDynamicEffectState*,
                                                  const NiPlacement&, const NiBoundSphere&)
{
    NiD3DStateCache* cache = GetD3DRenderState();
    if (!cache)
        return 0;
    // The setting of a vertex program takes precedence; the pass's own flag counts only when there
    // is none.
    cache->SetSoftwareVertexProcessing(m_spVertexProgram ? m_spVertexProgram->GetSoftwareVertexProcessing()
                                                         : m_bSoftwareVertexProcessing);
    if (m_pkStateList)
        m_pkStateList->Apply();

    const NiTexturingProperty* texturing = properties ? properties->GetTexturing() : nullptr;
    std::uint32_t next = 0;
    // Stops at the first gap. With slots 0, 1 and 3 filled, 0 and 1 are applied, and slot 3 is
    // cleared with the rest below.
    while (next < m_uiUsedStages && m_aspStages[next])
    {
        m_aspStages[next]->Apply(this, texturing);
        ++next;
    }

    const std::uint32_t samplers = GetMaxSamplers();
    const std::uint32_t blendStages = GetMaxTextureBlendStages();
    // Clears what earlier passes left in the remaining slots. There may be more samplers than
    // blend stages: with 16 and 8, slots 8 to 15 lose their texture but get no stage states.
    for (std::uint32_t i = next; i < samplers; ++i)
    {
        cache->SetTexture(i, nullptr);
        if (i < blendStages)
        {
            cache->SetTextureStageState(i, D3DTSS_COLOROP, D3DTOP_DISABLE, false);
            cache->SetTextureStageState(i, D3DTSS_ALPHAOP, D3DTOP_DISABLE, false);
            cache->SetTextureStageState(i, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE, false);
        }
    }
    return 0;
}

std::uint32_t NiD3DRenderPass::PostProcessRenderingPass(std::uint32_t)
{
    // The counterpart of Apply in SetupRenderingPass. Textures, stage states and shaders are not
    // put back here; they stay until something sets them again.
    if (m_pkStateList)
        m_pkStateList->Restore();
    return 0;
}
