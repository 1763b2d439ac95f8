/*
 * Draws geometry with one technique of a D3DX effect. PreProcessPipeline makes sure the effect
 * exists and selects the technique, and FirstPass begins it. A pass then gets its parameters in
 * SetupTransformations, starts in SetupShaderPrograms and ends in PostRender, until AdvancePass
 * ends the effect. The effect belongs to the technique's file, which other shaders can share, so
 * this shader holds a counted reference and drops its technique handle along with it. The vertex
 * declaration is built from the inputs the technique's vertex shaders read and goes away with the
 * device objects.
 */
#include "engine/shaders/NiD3DXEffectShader.h"

#include <vector>

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DTimeSyncController.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiD3DXEffectFile.h"
#include "engine/shaders/NiD3DXEffectFileCache.h"
#include "engine/shaders/NiD3DXEffectParamBinding.h"
#include "engine/shaders/NiD3DXEffectStateRouter.h"
#include "engine/shaders/NiD3DXEffectTechnique.h"
#include "platform/d3d9/D3DX9.h"

constinit const NiClassInfo NiD3DXEffectShader::ms_kClassInfo("NiD3DXEffectShader", &NiD3DShader::ms_kClassInfo);

namespace
{
// Falls back to an empty string, because formatting a null pointer with %s is undefined.
const char* NameOf(const NiD3DXEffectShader& shader)
{
    return shader.GetName() ? shader.GetName() : "";
}
} // namespace

NiD3DXEffectShader::NiD3DXEffectShader() = default;

NiD3DXEffectShader::~NiD3DXEffectShader()
{
    // The technique has to let go of this shader first, or it could later reach a destroyed
    // object.
    if (m_pkTechnique)
        m_pkTechnique->ForgetShader(this);
    ReleaseEffect();
}

// Clears the handle together with the reference, since a D3DX handle has meaning only in the
// effect it came from. With no effect held the call changes nothing.
void NiD3DXEffectShader::ReleaseEffect()
{
    if (m_pkD3DXEffect)
        m_pkD3DXEffect->Release();
    m_pkD3DXEffect = nullptr;
    m_hTechnique = nullptr;
}

// Needs a name and a successful base Initialize, then leaves fetching the effect to
// RecreateDeviceObjects. Calling it on an initialised shader returns true at once.
bool NiD3DXEffectShader::Initialize(NiDX9Renderer* renderer)
{
    if (m_bInitialized)
        return true;
    if (!NiD3DShader::Initialize(renderer) || !GetName())
    {
        m_bInitialized = false;
        return false;
    }
    RecreateDeviceObjects();
    // Taken from both pointers, so a missing effect or technique leaves the flag false and a later
    // call tries again.
    m_bInitialized = m_pkD3DXEffect && m_hTechnique;
    if (m_bInitialized)
    {
        // The largest value stands for no limit. The pass count is provisional: FirstPass replaces
        // it with the number that Begin reports.
        m_uiPassLimit = 0xFFFFFFFFu;
        m_uiPassCount = m_pkTechnique ? m_pkTechnique->GetPassCount() : 0;
    }
    return m_bInitialized;
}

// May be called repeatedly. While the file still has the same effect, the held reference stays and
// just the handle is read again. Without a technique, file or effect the shader keeps the state it
// had.
void NiD3DXEffectShader::RecreateDeviceObjects()
{
    NiD3DXEffectFile* file = m_pkTechnique ? m_pkTechnique->GetFile() : nullptr;
    if (!file)
        return;
    if (!file->IsEffectValid())
        file->Refresh();
    ID3DXEffect* effect = file->GetD3DXEffect();
    if (!effect)
        return;
    if (effect != m_pkD3DXEffect)
    {
        ReleaseEffect();
        // The file keeps its own reference; this additional one is what ReleaseEffect gives back.
        effect->AddRef();
        m_pkD3DXEffect = effect;
        // A remade effect routes its states through the cache like the first one.
        if (m_pkD3DRenderer)
            effect->SetStateManager(NiD3DXEffectStateRouter::GetInstance(m_pkD3DRenderer));
    }
    m_hTechnique = m_pkTechnique->GetHandle();
    if (m_hTechnique)
        m_bInitialized = true;
    BuildDeclaration();
}

void NiD3DXEffectShader::ReleaseDeviceObjects()
{
    ReleaseEffect();
    // A COM object lives until its last reference goes, so the file must give up its reference as
    // well as this shader.
    if (m_pkTechnique && m_pkTechnique->GetFile())
        m_pkTechnique->GetFile()->ReleaseEffect();
    // BuildDeclaration returns early while a declaration exists, so it has to be cleared here for
    // a new one to be made after the reset.
    SetShaderDeclaration(nullptr);
    m_bInitialized = false;
}

// Merges the vertex shader inputs of all the technique's passes into one declaration, so the same
// geometry data serves each pass. If pass 0 reads POSITION0 and NORMAL0 and pass 1 reads POSITION0
// and TEXCOORD0, the result has three entries.
void NiD3DXEffectShader::BuildDeclaration()
{
    if (m_spDeclaration || !m_pkD3DXEffect || !m_hTechnique || !m_pkD3DRenderer || !m_pkTechnique)
        return;
    std::vector<D3DXSEMANTIC> semantics;
    for (std::uint32_t i = 0; i < m_pkTechnique->GetPassCount(); ++i)
    {
        D3DXPASS_DESC desc;
        D3DXHANDLE pass = m_pkD3DXEffect->GetPass(m_hTechnique, i);
        // A pass without a vertex shader has a null function pointer and adds no inputs.
        if (!pass || FAILED(m_pkD3DXEffect->GetPassDesc(pass, &desc)) || !desc.pVertexShaderFunction)
            continue;
        std::uint32_t count = 0;
        // With a null array the call just reports the count; the second call below fills an array
        // of that size.
        if (FAILED(D3DXGetShaderInputSemantics(desc.pVertexShaderFunction, nullptr, &count)) || count == 0)
            continue;
        std::vector<D3DXSEMANTIC> found(count);
        if (FAILED(D3DXGetShaderInputSemantics(desc.pVertexShaderFunction, found.data(), &count)))
            continue;
        found.resize(count);
        for (const D3DXSEMANTIC& semantic : found)
        {
            bool known = false;
            // Usage and index together identify an input: TEXCOORD0 and TEXCOORD1 are both kept,
            // while a second TEXCOORD0 is dropped.
            for (const D3DXSEMANTIC& kept : semantics)
                known = known || (kept.Usage == semantic.Usage && kept.UsageIndex == semantic.UsageIndex);
            if (!known)
                semantics.push_back(semantic);
        }
    }
    if (semantics.empty())
        return;
    NiRefPtr<NiD3DShaderDeclaration> declaration =
        NiD3DShaderDeclaration::Create(m_pkD3DRenderer, static_cast<std::uint32_t>(semantics.size()), 1);
    if (!declaration)
        return;
    for (std::uint32_t i = 0; i < semantics.size(); ++i)
    {
        std::uint32_t parameter = 0;
        std::uint32_t type = 0;
        // A semantic that maps to no engine parameter leaves entry i unset; the entries after it
        // keep their own numbers.
        if (NiD3DShaderDeclaration::ParameterFromSemantic(semantics[i].Usage, semantics[i].UsageIndex, parameter,
                                                          type))
            declaration->SetEntry(0, i, i, parameter, type, semantics[i].Usage, semantics[i].UsageIndex, 0);
    }
    // The flag is copied when the declaration is built, so a later change of the software setting
    // does not reach this declaration.
    declaration->SetDeclarationFlag(m_bSoftwareVertexProcessing ? 1 : 0);
    SetShaderDeclaration(declaration);
}

// Attaches the time controller only for techniques that use time, and tries the declaration again
// before the base sets up the geometry, in case the effect was not available earlier.
bool NiD3DXEffectShader::SetupGeometry(NiGeometry* geometry)
{
    if (!geometry)
        return false;
    if (m_pkTechnique && m_pkTechnique->GetUsesTime())
        NiD3DTimeSyncController::AttachTo(geometry);
    BuildDeclaration();
    return NiD3DShader::SetupGeometry(geometry);
}

std::uint32_t NiD3DXEffectShader::PreProcessPipeline(NiGeometry* geometry, NiSkinInstance* skin,
                                                     NiDX9GroupData* renderData, NiPropertySet* properties,
                                                     NiDynamicEffectState* effects, const NiPlacement& world,
                                                     const NiBoundSphere& bound)
{
    // Made again before the base looks at the initialised flag, so a remade effect draws
    // in this frame already.
    if (!m_pkD3DXEffect || !m_hTechnique)
        RecreateDeviceObjects();
    if (!m_pkD3DXEffect || !m_hTechnique)
    {
        ShaderTrace("NiD3DXEffectShader::PreProcessPipeline - %s - Effect failed to load\n", NameOf(*this));
        // Without its technique the effect cannot draw: the object is skipped.
        return kSkipObject;
    }
    const std::uint32_t result =
        NiD3DShader::PreProcessPipeline(geometry, skin, renderData, properties, effects, world, bound);
    // Techniques of one file share the effect object, so another shader may have selected its own
    // since the last draw. Begin uses the selected technique, hence this comes before FirstPass.
    if (result == 0)
        m_pkD3DXEffect->SetTechnique(m_hTechnique);
    return result;
}

// Begins the effect without letting D3DX save device state, so End restores nothing and the states
// set by the passes stay in place. Returns the number of passes to draw.
std::uint32_t NiD3DXEffectShader::FirstPass()
{
    m_uiCurrentPass = 0;
    std::uint32_t passes = 0;
    if (!m_pkD3DXEffect ||
        FAILED(m_pkD3DXEffect->Begin(&passes, D3DXFX_DONOTSAVESTATE | D3DXFX_DONOTSAVESHADERSTATE |
                                                  D3DXFX_DONOTSAVESAMPLERSTATE)))
    {
        ShaderTrace("NiD3DXEffectShader::FirstPass - %s - ID3DXEffect::Begin failed\n", NameOf(*this));
        // Nothing was begun, so nothing is drawn or ended.
        m_uiPassCount = 0;
        return 0;
    }
    m_uiPassCount = passes;
    // Begin succeeded and must be matched by an End, but zero passes means there is no pass to
    // advance from.
    if (passes == 0)
        m_pkD3DXEffect->End();
    return passes;
}

// Returns how many passes are left, and ends the effect when none is. With three passes and no
// limit, successive calls return 2, 1 and 0, the last one calling End.
std::uint32_t NiD3DXEffectShader::AdvancePass()
{
    ++m_uiCurrentPass;
    if (m_uiPassLimit < m_uiCurrentPass || m_uiCurrentPass >= m_uiPassCount)
    {
        if (m_pkD3DXEffect)
            m_pkD3DXEffect->End();
        return 0;
    }
    return m_uiPassCount - m_uiCurrentPass;
}

void NiD3DXEffectShader::SetPassLimit(std::uint32_t limit)
{
    // Clamped to the current pass count: a limit of 9 with 3 passes is stored as 3.
    m_uiPassLimit = limit < m_uiPassCount ? limit : m_uiPassCount;
}

std::uint32_t NiD3DXEffectShader::SetupTransformations(NiGeometry* geometry, NiSkinInstance* skin,
                                                       Partition* partition, NiDX9GroupData* renderData,
                                                       NiPropertySet* properties, NiDynamicEffectState* effects,
                                                       const NiPlacement& world, const NiBoundSphere& bound)
{
    if (!m_pkD3DRenderer || !m_pkD3DRenderState)
        return 0;
    m_pkD3DRenderState->SetSoftwareVertexProcessing(m_bSoftwareVertexProcessing);
    std::uint32_t result = 0;
    // Decided for the current pass, so one technique can mix passes with a vertex shader and
    // fixed-function passes, whose transforms the base sets.
    if (m_pkTechnique && m_pkTechnique->PassHasVertexShader(m_uiCurrentPass))
    {
        // Bone matrices are the same for all passes of a partition, so the first pass updates them
        // once.
        if (partition && m_uiCurrentPass == 0)
            m_pkD3DRenderer->UpdateBoneMatrices(skin, world, true, m_uiBoneMatrixRows, m_bBoneSpace);
        // Without a partition the blend count is set to 0, so the blending of an earlier skinned
        // draw does not carry over.
        m_pkD3DRenderState->SetVertexBlend(partition ? partition->m_usBonesPerVertex : 0);
        m_pkD3DRenderer->SetModelTransform(world, false);
    }
    else
    {
        result = NiD3DShader::SetupTransformations(geometry, skin, partition, renderData, properties, effects, world,
                                                   bound);
    }
    if (!m_pkTechnique || !m_pkD3DXEffect)
        return result;
    const NiD3DShaderConstantMap::DrawState draw = NiD3DRenderPass::MakeDrawState(
        geometry, skin, partition, renderData, properties, effects, world, bound, m_uiCurrentPass, false);
    // Parameters are set for both kinds of pass. One that fails is traced and the rest are still
    // set, so a single bad parameter does not stop the draw.
    for (NiD3DXEffectParamBinding* parameter : m_pkTechnique->GetParameters())
        if (!parameter->SetValue(m_pkD3DXEffect, draw, m_pkD3DRenderer))
            ShaderTrace("NiD3DXEffectShader::SetupTransformations - %s - Parameter %s failed to be set\n",
                        NameOf(*this), parameter->GetName());
    return result;
}

std::uint32_t NiD3DXEffectShader::SetupShaderPrograms(NiGeometry* geometry, NiSkinInstance*, Partition* partition,
                                                      NiDX9GroupData* renderData, NiPropertySet*,
                                                      NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&)
{
    if (!m_pkD3DRenderState || !m_pkD3DXEffect)
        return 0;
    if (m_uiCurrentPass == 0)
        NiD3DXEffectStateRouter::ResetStageCoordinates(*m_pkD3DRenderState);
    NiD3DXEffectStateRouter* router = NiD3DXEffectStateRouter::GetInstance(m_pkD3DRenderer);
    // Has to come before BeginPass, whose texture changes raise the highest stage again; a reset
    // afterwards would lose them.
    if (router)
        router->ResetHighestStage();
    if (FAILED(m_pkD3DXEffect->BeginPass(m_uiCurrentPass)))
        ShaderTrace("NiD3DXEffectShader::SetupShaderPrograms - %s - ID3DXEffect::BeginPass failed\n", NameOf(*this));
    // BeginPass applies the parameters as they stand; CommitChanges passes on changes made since
    // then.
    if (FAILED(m_pkD3DXEffect->CommitChanges()))
        ShaderTrace("NiD3DXEffectShader::SetupShaderPrograms - %s - ID3DXEffect::CommitChanges failed\n",
                    NameOf(*this));
    // Stages the effect did not bind must not keep an earlier draw's texture.
    const std::int32_t highest = router ? router->GetHighestStage() : -1;
    // If the effect bound stages up to 2, clearing starts at 3. With no router the value is -1, so
    // it starts at stage 0.
    for (std::uint32_t stage = static_cast<std::uint32_t>(highest + 1); stage < NiD3DRenderPass::GetMaxSamplers();
         ++stage)
        m_pkD3DRenderState->SetTexture(stage, nullptr);

    if (m_uiCurrentPass == 0)
    {
        // The vertex format comes from the data passed in, then from the partition, then from the
        // model data. A nonzero FVF code is preferred to the vertex declaration.
        NiDX9GroupData* data = renderData;
        if (!data && partition)
            data = static_cast<NiDX9GroupData*>(partition->m_pvRendererData);
        if (!data && geometry && geometry->GetModelData())
            data = static_cast<NiDX9GroupData*>(geometry->GetModelData()->GetRendererData());
        if (data && data->m_uiFVF)
            m_pkD3DRenderState->SetFVF(data->m_uiFVF, false);
        else if (data)
            m_pkD3DRenderState->SetVertexDeclaration(data->m_pkVertexDeclaration, false);
    }
    return 0;
}

std::uint32_t NiD3DXEffectShader::PostRender(NiGeometry*, NiSkinInstance*, Partition*, NiDX9GroupData*,
                                             NiPropertySet*, NiDynamicEffectState*, const NiPlacement&,
                                             const NiBoundSphere&)
{
    // Closes the pass opened by BeginPass in SetupShaderPrograms; the effect itself stays begun
    // until AdvancePass calls End.
    if (m_pkD3DXEffect && FAILED(m_pkD3DXEffect->EndPass()))
        ShaderTrace("NiD3DXEffectShader::PostRender - %s - ID3DXEffect::EndPass failed\n", NameOf(*this));
    return 0;
}

std::uint32_t NiD3DXEffectShader::FinishPipeline(NiGeometry* geometry, NiSkinInstance* skin,
                                                 NiDX9GroupData* renderData, NiPropertySet* properties,
                                                 NiDynamicEffectState* effects, const NiPlacement& world,
                                                 const NiBoundSphere& bound)
{
    // The effect set its shaders behind the cache's saved values: the cache forgets them.
    if (m_pkD3DRenderState)
    {
        m_pkD3DRenderState->ClearPixelShader(m_pkD3DRenderState->GetPixelShader());
        m_pkD3DRenderState->ClearVertexShader(m_pkD3DRenderState->GetVertexShader());
    }
    return NiD3DShader::FinishPipeline(geometry, skin, renderData, properties, effects, world, bound);
}

// Effects are held by the shared cache, so the news goes there with the renderer's reset counter,
// and this shader's own members are left alone.
void NiD3DXEffectShader::OnDeviceLost()
{
    if (NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(false); cache && m_pkD3DRenderer)
        cache->NotifyDeviceLost(m_pkD3DRenderer->GetResetCounter());
}

void NiD3DXEffectShader::OnDeviceReset()
{
    if (NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(false); cache && m_pkD3DRenderer)
        cache->NotifyDeviceReset(m_pkD3DRenderer->GetResetCounter());
}

// Stops at the first pass that settles the answer. With all set it looks for a pass without a
// program and returns false there; otherwise it looks for one that has it and returns true. For no
// passes the result is all itself, so the "all" question gives true and the "any" question false.
// Without a technique both give false.
bool NiD3DXEffectShader::CountPassFlags(bool pixel, bool all) const
{
    if (!m_pkTechnique)
        return false;
    const std::uint32_t passes = m_pkTechnique->GetPassCount();
    for (std::uint32_t i = 0; i < passes; ++i)
    {
        const bool has = pixel ? m_pkTechnique->PassHasPixelShader(i) : m_pkTechnique->PassHasVertexShader(i);
        if (has != all)
            return !all;
    }
    return all;
}

bool NiD3DXEffectShader::AllPassesHaveVertexPrograms() const
{
    return CountPassFlags(false, true);
}

bool NiD3DXEffectShader::AnyPassHasVertexProgram() const
{
    return CountPassFlags(false, false);
}

bool NiD3DXEffectShader::AllPassesHavePixelPrograms() const
{
    return CountPassFlags(true, true);
}

bool NiD3DXEffectShader::AnyPassHasPixelProgram() const
{
    return CountPassFlags(true, false);
}
