/*
 * Runs a geometry through a list of rendering passes on the Direct3D 9 device. PreProcessPipeline
 * applies the states shared by the passes and FinishPipeline restores the shader's own list;
 * between them FirstPass and AdvancePass select the current pass, and the Setup methods and
 * PrepareGeometryBuffers work on that selection. The pass index also decides what is done once, on
 * pass 0, and what is repeated. SetupGeometry prepares ahead of drawing the per-object constant
 * list whose cursors SetupShaderPrograms resets.
 */
#include "engine/shaders/NiD3DShader.h"

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSCMExtraData.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DRendererHooks.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DStateList.h"
#include "engine/shaders/NiD3DVertexProgram.h"

// Constant initialisation puts the record in place before any dynamic initialiser runs, so static
// objects elsewhere can refer to it whatever their order.
constinit const NiClassInfo NiD3DShader::ms_kClassInfo("NiD3DShader", &NiD3DShaderInterface::ms_kClassInfo);

namespace
{
// Accepts a null entry, which counts as no object value, so callers can walk a map's indices
// without checking for gaps.
bool TakesObjectValue(const NiD3DConstantMapEntry* entry)
{
    return entry && entry->GetKind() == NiD3DConstantMapEntry::ATTRIBUTE;
}

// Counts every attribute entry, even one without a key or without matching extra data on the
// geometry. The result can therefore be higher than the number of entries RegisterObjectValues
// adds. A null map counts as 0.
std::uint32_t CountObjectValues(const NiD3DShaderConstantMap* map)
{
    std::uint32_t count = 0;
    if (map)
        for (std::uint32_t i = 0; i < map->GetEndIndex(); ++i)
            count += TakesObjectValue(map->GetEntryAt(i)) ? 1 : 0;
    return count;
}

// Each entry of the map whose key names an extra data of the geometry, in the order the
// map reads them at draw time.
void RegisterObjectValues(NiSCMExtraData& cache, int list, const NiD3DShaderConstantMap* map,
                          const NiGeometry& geometry, std::uint32_t pass, bool shaderWide)
{
    if (!map)
        return;
    for (std::uint32_t i = 0; i < map->GetEndIndex(); ++i)
    {
        const NiD3DConstantMapEntry* entry = map->GetEntryAt(i);
        // An attribute without a key cannot be looked up by name; one whose name the geometry
        // lacks is passed over below in the same way.
        if (!TakesObjectValue(entry) || !entry->GetKey())
            continue;
        // The key is built from the pass, the register and the shader-wide flag, because the same
        // register can occur in several passes and in both a pass map and a shader-wide map.
        if (NiExtraData* extra = geometry.FindExtraData(entry->GetKey()))
            cache.AddEntry(list, NiSCMExtraData::MakeKey(pass, entry->GetShaderRegister(), shaderWide), extra);
    }
}
} // namespace

// The array starts with kPassArrayGrowth empty slots, while the used size and the pass count
// remain 0 until they are set.
NiD3DShader::NiD3DShader() : m_kPasses(kPassArrayGrowth) {}

NiD3DShader::~NiD3DShader()
{
    m_bInitialized = false;
    // The state list is a raw pointer and has to be released by hand; the counted pointers below
    // only need to be set to null.
    NiD3DStateList::Release(m_pkStateList);
    m_pkStateList = nullptr;
    m_uiCurrentPass = m_uiPassCount = 0;
    m_kPasses.clear();
    m_spCurrentPass = nullptr;
    SetPixelConstantMap(nullptr);
    SetVertexConstantMap(nullptr);
    SetShaderDeclaration(nullptr);
}

// Refuses a null renderer before the base class sees it; otherwise the base class decides the
// result.
bool NiD3DShader::Initialize(NiDX9Renderer* renderer)
{
    if (!renderer)
        return false;
    return NiD3DShaderInterface::Initialize(renderer);
}

// Rebuilds the geometry's list of per-object constant sources from the maps as they are now. It
// has to run again when the maps, the passes or the geometry's extra data change, since the list
// holds the extra data found at this moment. A null geometry, or maps without attributes, count as
// success.
bool NiD3DShader::SetupGeometry(NiGeometry* geometry)
{
    if (!geometry)
        return true;
    // Removed before anything else, so a list from an earlier setup does not survive the early
    // return for a shader without object values.
    geometry->RemoveExtraData(NiSCMExtraData::kName);

    // Shader-wide values are counted once per pass because they are registered under each pass
    // index. With 2 shader-wide vertex attributes, 3 passes and 1 more attribute in a single
    // pass's map, the vertex count is 2 * 3 + 1 = 7.
    std::uint32_t vertex = CountObjectValues(m_spVertexConstants) * m_uiPassCount;
    std::uint32_t pixel = CountObjectValues(m_spPixelConstants) * m_uiPassCount;
    for (std::uint32_t i = 0; i < m_uiPassArraySize; ++i)
    {
        if (const NiD3DRenderPass* pass = m_kPasses[i])
        {
            vertex += CountObjectValues(pass->GetVertexConstantMap());
            pixel += CountObjectValues(pass->GetPixelConstantMap());
        }
    }
    if (vertex == 0 && pixel == 0)
        return true;

    NiRefPtr<NiSCMExtraData> cache = new NiSCMExtraData(NiSCMExtraData::kName, vertex, pixel);
    for (std::uint32_t i = 0; i < m_uiPassArraySize; ++i)
    {
        const NiD3DRenderPass* pass = m_kPasses[i];
        if (!pass)
            continue;
        // List 0 takes the vertex values and list 1 the pixel values. Within a list the pass's own
        // map comes before the shader-wide one, the same order in which SetupShaderPrograms
        // handles them.
        RegisterObjectValues(*cache, 0, pass->GetVertexConstantMap(), *geometry, i, false);
        RegisterObjectValues(*cache, 0, m_spVertexConstants, *geometry, i, true);
        RegisterObjectValues(*cache, 1, pass->GetPixelConstantMap(), *geometry, i, false);
        RegisterObjectValues(*cache, 1, m_spPixelConstants, *geometry, i, true);
    }
    geometry->AddExtraData(NiSCMExtraData::kName, cache);
    return true;
}

std::uint32_t NiD3DShader::PreProcessPipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*,
                                              NiPropertySet* properties, NiDynamicEffectState* effects,
                                              const NiPlacement&, const NiBoundSphere&)
{
    // Checked before any state is touched. ReleaseDeviceObjects clears the flag, so objects are
    // skipped until the programs have been recreated.
    if (!m_bInitialized)
        return kSkipObject;
    // Property states go first, then lighting, then the shader's own list, so where they set the
    // same render state the shader's list has the last word.
    if (m_bUsesPropertyStates && m_pkD3DRenderState && properties)
        m_pkD3DRenderState->UpdateFromPropertySet(*properties);
    if (m_bUsesLighting && m_pkD3DRenderer)
    {
        // The lights are set even without a property set; texturing and vertex colour are then
        // passed as null.
        if (NiDX9LightManager* lights = m_pkD3DRenderer->GetLightManager())
            lights->SetState(effects, properties ? properties->GetTexturing() : nullptr,
                             properties ? properties->GetVertexColor() : nullptr);
    }
    if (m_pkStateList)
        m_pkStateList->Apply();
    return 0;
}

// Leaves the stages and render states to the current pass. With no current pass nothing is set and
// the result is still 0.
std::uint32_t NiD3DShader::SetupRenderingPass(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                              NiPropertySet* properties, NiDynamicEffectState* effects,
                                              const NiPlacement& world, const NiBoundSphere& bound)
{
    if (!m_spCurrentPass)
        return 0;
    return m_spCurrentPass->SetupRenderingPass(geometry, skin, renderData, properties, effects, world, bound);
}

// Chooses between skinned and rigid transforms by whether a partition is given. Skinned drawing
// sets blend and bones again for each call, because they belong to the partition; a rigid model
// sets its transform on pass 0 and later passes rely on it staying in place.
std::uint32_t NiD3DShader::SetupTransformations(NiGeometry*, NiSkinInstance* skin, Partition* partition,
                                                NiDX9GroupData*, NiPropertySet*, NiDynamicEffectState*,
                                                const NiPlacement& world, const NiBoundSphere&)
{
    if (!m_pkD3DRenderer || !m_pkD3DRenderState)
        return 0;
    if (partition)
    {
        // The bone matrices depend on the skin and the world placement, not on the pass, so later
        // passes reuse the ones computed here.
        if (m_uiCurrentPass == 0)
            m_pkD3DRenderer->UpdateBoneMatrices(skin, world, false, 4, false);
        m_pkD3DRenderState->SetVertexBlend(partition->m_usBonesPerVertex);
        m_pkD3DRenderer->SetBoneWorldTransforms(skin, *partition, world);
    }
    else if (m_uiCurrentPass == 0)
    {
        m_pkD3DRenderState->SetVertexBlend(0);
        m_pkD3DRenderer->SetModelTransform(world, true);
    }
    return 0;
}

// Finds the buffers to draw from, packs them when needed and binds them to the device. The caller
// must draw with the returned group, which may differ from the one passed in; null means there is
// nothing to draw from.
NiDX9GroupData* NiD3DShader::PrepareGeometryBuffers(NiGeometry* geometry, Partition* partition,
                                                    NiDX9GroupData* renderData, NiPropertySet*)
{
    NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    NiDX9GroupData* target = renderData;
    // A partition's own buffers come first. A partition without any falls back to the group passed
    // in, not to the whole geometry's buffers, which are considered only when no partition is
    // given.
    if (partition && partition->m_pvRendererData)
        target = static_cast<NiDX9GroupData*>(partition->m_pvRendererData);
    else if (!partition && data && data->GetRendererData())
        target = static_cast<NiDX9GroupData*>(data->GetRendererData());

    if (data && target)
    {
        NiSkinInstance* skin = geometry->GetSkinInstance();
        // No renderer data kind carries a packing value here.
        const std::uint32_t rendererValue = 0;
        if (partition)
        {
            // Volatile data may change between passes, so its partitions are offered for packing
            // on every pass, others on pass 0 only.
            if (m_uiCurrentPass == 0 || data->GetConsistency() == NiGeometryData::VOLATILE)
                NiD3DRendererHooks::PackPartition(m_pkD3DRenderer, target, data, skin, partition, m_spDeclaration,
                                                  rendererValue, false);
        }
        else if (m_uiCurrentPass == 0)
        {
            NiD3DRendererHooks::PackGeometry(m_pkD3DRenderer, target, data, skin, m_spDeclaration, rendererValue,
                                             false);
        }
    }
    if (!target)
        return nullptr;

    if (IDirect3DDevice9* device = GetD3DDevice())
    {
        // Binding is repeated on every pass. A missing stream binds a null buffer, and a stream
        // beyond the stride list gets stride 0 instead of reading past its end.
        for (std::uint32_t i = 0; i < target->GetStreamCount(); ++i)
        {
            const NiDX9GroupData::Stream* stream = target->GetStream(i);
            const std::uint32_t stride = i < target->m_kStrides.size() ? target->m_kStrides[i] : 0;
            device->SetStreamSource(i, stream ? stream->m_pkBuffer : nullptr, 0, stride);
        }
        device->SetIndices(target->m_pkIndexBuffer.get());
    }
    return target;
}

std::uint32_t NiD3DShader::SetupShaderPrograms(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                               NiDX9GroupData* renderData, NiPropertySet* properties,
                                               NiDynamicEffectState* effects, const NiPlacement& world,
                                               const NiBoundSphere& bound)
{
    if (geometry)
    {
        // The name alone does not prove the type, so the class is checked before the cast. The
        // cursors go back to the start before any map reads its values for this pass.
        if (NiExtraData* extra = geometry->FindExtraData(NiSCMExtraData::kName))
            if (NiIsOfClass(NiSCMExtraData::ms_kClassInfo, extra))
                static_cast<NiSCMExtraData*>(extra)->ResetCursors();
    }
    if (!m_spCurrentPass)
        return 0;
    const std::uint32_t result = m_spCurrentPass->SetupShaderPrograms(geometry, skin, partition, renderData,
                                                                      properties, effects, world, bound,
                                                                      m_uiCurrentPass);
    // The last argument marks these constants as shader-wide, matching the flag used when
    // SetupGeometry registered them. Each map is applied only if the current pass has a program of
    // its kind to receive the constants.
    const NiD3DShaderConstantMap::DrawState draw = NiD3DRenderPass::MakeDrawState(
        geometry, skin, partition, renderData, properties, effects, world, bound, m_uiCurrentPass, true);
    if (m_spPixelConstants && m_spCurrentPass->GetPixelShaderProgram())
        m_spPixelConstants->SetShaderConstants(m_spCurrentPass->GetPixelShaderProgram(), draw);
    if (m_spVertexConstants && m_spCurrentPass->GetVertexShaderProgram())
        m_spVertexConstants->SetShaderConstants(m_spCurrentPass->GetVertexShaderProgram(), draw);
    // The declaration is the same for all passes, so it is set once on pass 0, after the pass has
    // set up its programs.
    if (m_uiCurrentPass == 0 && m_spDeclaration && m_pkD3DRenderState)
        m_pkD3DRenderState->SetVertexDeclaration(m_spDeclaration->GetD3DDeclaration(), false);
    return result;
}

std::uint32_t NiD3DShader::FinishPipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                          NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&)
{
    if (m_pkStateList)
        m_pkStateList->Restore();
    return 0;
}

// Must run before the per-pass methods, which use the pass selected here. Returns the full pass
// count; 0 means there is nothing to loop over.
std::uint32_t NiD3DShader::FirstPass()
{
    m_uiCurrentPass = 0;
    m_spCurrentPass = GetPass(0);
    return m_uiPassCount;
}

// Ends the current pass and selects the next, returning how many passes are left including the new
// one. With 3 passes, FirstPass returns 3 and successive calls return 2, 1 and 0.
std::uint32_t NiD3DShader::AdvancePass()
{
    // Done before the index moves, so the pass restores its states under the index it was drawn
    // with.
    if (m_spCurrentPass)
        m_spCurrentPass->PostProcessRenderingPass(m_uiCurrentPass);
    // The first test keeps the index from growing when there are no passes; the second advances it
    // and detects the end.
    if (m_uiCurrentPass >= m_uiPassCount || ++m_uiCurrentPass >= m_uiPassCount)
    {
        // The last pass stays current.
        m_uiCurrentPass = m_uiPassCount ? m_uiPassCount - 1 : 0;
        return 0;
    }
    m_spCurrentPass = GetPass(m_uiCurrentPass);
    return m_uiPassCount - m_uiCurrentPass;
}

NiD3DShaderDeclaration* NiD3DShader::GetShaderDeclaration() const
{
    return m_spDeclaration;
}

void NiD3DShader::SetShaderDeclaration(NiD3DShaderDeclaration* declaration)
{
    m_spDeclaration = declaration;
}

void NiD3DShader::ReleaseDeviceObjects()
{
    // Walks the used slots of the array, not the pass count, so programs in slots beyond the drawn
    // passes are released too.
    for (std::uint32_t i = 0; i < m_uiPassArraySize; ++i)
    {
        if (NiD3DRenderPass* pass = m_kPasses[i])
        {
            if (NiD3DPixelProgram* program = pass->GetPixelShaderProgram())
                program->ReleaseShader();
            if (NiD3DVertexProgram* program = pass->GetVertexShaderProgram())
                program->ReleaseShader();
        }
    }
    m_bInitialized = false;
}

void NiD3DShader::RecreateDeviceObjects()
{
    // Without a renderer the shader stays uninitialised, and PreProcessPipeline goes on skipping
    // its objects.
    if (!m_pkD3DRenderer)
        return;
    for (std::uint32_t i = 0; i < m_uiPassArraySize; ++i)
    {
        if (NiD3DRenderPass* pass = m_kPasses[i])
        {
            if (NiD3DPixelProgram* program = pass->GetPixelShaderProgram())
                program->RecreateShader();
            if (NiD3DVertexProgram* program = pass->GetVertexShaderProgram())
                program->RecreateShader();
        }
    }
    m_bInitialized = true;
}

// Looks only at the passes that are drawn. An empty slot among them counts as having no program,
// which makes the two "all" queries false; with no passes at all those are true (0 == 0) and the
// "any" queries false.
std::uint32_t NiD3DShader::CountPassesWithPrograms(bool pixel) const
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < m_uiPassCount; ++i)
    {
        const NiD3DRenderPass* pass = GetPass(i);
        if (pass && (pixel ? pass->GetPixelShaderProgram() != nullptr : pass->GetVertexShaderProgram() != nullptr))
            ++count;
    }
    return count;
}

bool NiD3DShader::AllPassesHaveVertexPrograms() const
{
    return CountPassesWithPrograms(false) == m_uiPassCount;
}

bool NiD3DShader::AnyPassHasVertexProgram() const
{
    return CountPassesWithPrograms(false) > 0;
}

bool NiD3DShader::AllPassesHavePixelPrograms() const
{
    return CountPassesWithPrograms(true) == m_uiPassCount;
}

bool NiD3DShader::AnyPassHasPixelProgram() const
{
    return CountPassesWithPrograms(true) > 0;
}

// Drops the references but keeps the slots allocated for refilling. The pass count also becomes 0,
// so FirstPass then reports nothing to draw.
void NiD3DShader::ClearPasses()
{
    for (auto& pass : m_kPasses)
        pass = nullptr;
    m_uiPassArraySize = m_uiPassArrayCount = 0;
    m_spCurrentPass = nullptr;
    m_uiCurrentPass = m_uiPassCount = 0;
}

void NiD3DShader::SetPass(std::uint32_t index, NiD3DRenderPass* pass)
{
    // Grows in steps of kPassArrayGrowth until the index fits: from 2 slots, index 5 leads to 4
    // and then 6.
    while (index >= m_kPasses.size())
        m_kPasses.resize(m_kPasses.size() + kPassArrayGrowth);
    // The old occupant is taken off the count first, so replacing one pass by another leaves the
    // count unchanged.
    if (m_kPasses[index])
        --m_uiPassArrayCount;
    m_kPasses[index] = pass;
    if (pass)
    {
        ++m_uiPassArrayCount;
        if (index >= m_uiPassArraySize)
            m_uiPassArraySize = index + 1;
    }
    else
    {
        // Clearing the last used slot also drops empty slots before it. With passes in 0 and 2 the
        // size is 3; clearing 2 brings it to 1, since slot 1 is empty.
        while (m_uiPassArraySize && !m_kPasses[m_uiPassArraySize - 1])
            --m_uiPassArraySize;
    }
}

void NiD3DShader::ResizePassArray(std::uint32_t size)
{
    // The slots are visited before the resize because their passes must come off the count.
    // Growing skips this loop and adds empty slots without changing the used size.
    for (std::uint32_t i = size; i < m_kPasses.size(); ++i)
    {
        if (m_kPasses[i])
            --m_uiPassArrayCount;
        m_kPasses[i] = nullptr;
    }
    m_kPasses.resize(size);
    if (m_uiPassArraySize > size)
        m_uiPassArraySize = size;
}

NiD3DRenderPass* NiD3DShader::GetPass(std::uint32_t index) const
{
    // A slot inside the used size can still be empty, so callers have to expect null for any
    // index.
    return index < m_uiPassArraySize ? m_kPasses[index].Get() : nullptr;
}

void NiD3DShader::SetRenderStateList(NiD3DStateList* list)
{
    // Setting the same list again must do nothing, otherwise the list would be released and then
    // kept as a dangling pointer.
    if (list == m_pkStateList)
        return;
    NiD3DStateList::Release(m_pkStateList);
    m_pkStateList = list;
}

void NiD3DShader::SetPixelConstantMap(NiD3DShaderConstantMap* map)
{
    m_spPixelConstants = map;
}

void NiD3DShader::SetVertexConstantMap(NiD3DShaderConstantMap* map)
{
    m_spVertexConstants = map;
}
