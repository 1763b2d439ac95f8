/*
 * Turns a technique of an effect into a requirement summary at load time and, on first request,
 * into a drawable shader. The shader comes later because it needs a renderer to validate against;
 * once made it is kept and returned without further checks. The handle ties the technique to the
 * current effect: it is dropped when the effect goes and looked up by name in a new one, while
 * name, annotations and parameters stay. Vertex processing may be switched during validation and
 * is put back before GetD3DShader returns.
 */
#include "engine/shaders/NiD3DXEffectTechnique.h"

#include <algorithm>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiD3DXEffectAnnotation.h"
#include "engine/shaders/NiD3DXEffectFile.h"
#include "engine/shaders/NiD3DXEffectParamBinding.h"
#include "engine/shaders/NiD3DXEffectShader.h"
#include "engine/shaders/NiD3DXEffectStateRouter.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
using Annotation = NiD3DXEffectAnnotation;

// The state of the cache before a switch of vertex processing, put back afterwards.
class VertexProcessingSwitch
{
public:
    // Remembers the mode found on entry. A null cache counts as hardware processing and makes the
    // other methods do nothing.
    explicit VertexProcessingSwitch(NiD3DStateCache* cache)
        : m_pkCache(cache), m_bBefore(cache && cache->GetSoftwareVertexProcessing())
    {
    }
    ~VertexProcessingSwitch()
    {
        // Runs on every way out of the scope, so early returns need no clean-up of their own; the
        // cache is written only if the mode really differs.
        if (m_pkCache && m_pkCache->GetSoftwareVertexProcessing() != m_bBefore)
            m_pkCache->SetSoftwareVertexProcessing(m_bBefore);
    }
    void Set(bool software)
    {
        if (m_pkCache)
            m_pkCache->SetSoftwareVertexProcessing(software);
    }
    bool IsSoftware() const { return m_pkCache && m_pkCache->GetSoftwareVertexProcessing(); }

private:
    NiD3DStateCache* m_pkCache;
    bool m_bBefore;
};
} // namespace

NiD3DXEffectTechnique* NiD3DXEffectTechnique::Create(ID3DXBaseEffect* effect, D3DXHANDLE handle,
                                                     NiD3DXEffectFile* file)
{
    D3DXTECHNIQUE_DESC desc;
    if (!effect || !handle || FAILED(effect->GetTechniqueDesc(handle, &desc)) || !desc.Name)
        return nullptr;
    NiD3DXEffectTechnique* technique = new NiD3DXEffectTechnique;
    technique->m_kName = desc.Name;
    technique->m_hHandle = handle;
    // A plain back pointer without a reference: the file must outlive the technique's use of it.
    technique->m_pkFile = file;

    std::string description;
    std::uint32_t userVersion = 0;
    std::uint32_t bones = 0;
    std::uint32_t method = 0;
    NiD3DXEffectAnnotation a;
    for (std::uint32_t i = 0; i < desc.Annotations; ++i)
    {
        if (!a.Read(effect, handle, i))
            continue;
        const char* text = a.m_pcText;
        // An annotation counts only if both its name and its kind of value fit; otherwise the
        // default stays. When several set the same value, the last one read wins. An integer is
        // cast to unsigned, so an implementation of -1 becomes 0xFFFFFFFF, which
        // NiD3DXEffectTechniqueSet refuses if it is at or above its limit. An unknown "nbtmethod"
        // text gives 0.
        if ((a.Is("desc") || a.Is("description") || a.Is("uihelp")) && text)
            description = text;
        else if (a.Is("shadername") && text)
            technique->m_kShaderName = text;
        else if (a.Is("implementation") && a.m_bIsInt)
            technique->m_uiImplementation = static_cast<std::uint32_t>(a.m_iNumber);
        else if (a.Is("userversion") && a.m_bIsInt)
            userVersion = static_cast<std::uint32_t>(a.m_iNumber);
        else if (a.Is("bonesperpartition") && a.m_bIsInt)
            bones = static_cast<std::uint32_t>(a.m_iNumber);
        else if (a.Is("nbtmethod") && text)
            method = Annotation::Equals(text, "VAZ")   ? kMethodVaz
                     : Annotation::Equals(text, "MAX") ? kMethodMax
                     : Annotation::Equals(text, "ATI") ? kMethodAti
                                                       : 0;
        else if (a.Is("usesnirenderstate") && a.m_bIsBool)
            technique->m_bUsesRenderState = a.m_bFlag;
        else if (a.Is("usesnilightstate") && a.m_bIsBool)
            technique->m_bUsesLightState = a.m_bFlag;
        else if (a.Is("softwarevprequired") && a.m_bIsBool)
            technique->m_bSoftwareVPRequired = a.m_bFlag;
        else if (a.Is("softwarevpfallback") && a.m_bIsBool)
            technique->m_bSoftwareVPFallback = a.m_bFlag;
    }

    // Both start at 0 because ReadPassFlags only ever raises them; a technique without shaders in
    // its passes keeps 0.
    std::uint32_t pixelVersion = 0;
    std::uint32_t vertexVersion = 0;
    technique->ReadPassFlags(effect, &pixelVersion, &vertexVersion);

    NiShaderRequirementInfo* summary = new NiShaderRequirementInfo;
    technique->m_spSummary = summary;
    summary->SetName(technique->m_kName.c_str());
    summary->SetDescription(description.empty() ? nullptr : description.c_str());
    summary->AddPixelShaderVersion(pixelVersion);
    summary->AddVertexShaderVersion(vertexVersion);
    summary->AddUserVersion(userVersion);
    summary->SetDX9(true);
    summary->SetBonesPerPartition(bones);
    summary->SetBinormalTangentMethod(method);
    summary->SetSoftwareVPRequired(technique->m_bSoftwareVPRequired);
    summary->SetSoftwareVPFallback(technique->m_bSoftwareVPFallback);
    return technique;
}

NiD3DXEffectTechnique::~NiD3DXEffectTechnique()
{
    ShaderTrace("Killing NiD3DXEffectTechnique %d\n", static_cast<int>(m_uiImplementation));
    // The shader may outlive its technique on geometry that still holds it.
    if (m_spShader)
        m_spShader->SetEffectTechnique(nullptr);
}

void NiD3DXEffectTechnique::ReadPassFlags(ID3DXBaseEffect* effect, std::uint32_t* pixelVersion,
                                          std::uint32_t* vertexVersion)
{
    m_kPassVertexShader.clear();
    m_kPassPixelShader.clear();
    D3DXTECHNIQUE_DESC desc;
    // Leaves both lists empty, so the pass count is 0 until a valid handle is read.
    if (!effect || !m_hHandle || FAILED(effect->GetTechniqueDesc(m_hHandle, &desc)))
        return;
    for (std::uint32_t i = 0; i < desc.Passes; ++i)
    {
        D3DXPASS_DESC pass;
        D3DXHANDLE handle = effect->GetPass(m_hHandle, i);
        const bool described = handle && SUCCEEDED(effect->GetPassDesc(handle, &pass));
        // A pass that cannot be described still gets an entry, false in both lists, so that the
        // index stays equal to the effect's pass number.
        m_kPassVertexShader.push_back(described && pass.pVertexShaderFunction);
        m_kPassPixelShader.push_back(described && pass.pPixelShaderFunction);
        // The version words compare as numbers within one shader kind: pixel shader 2.0 is
        // 0xFFFF0200 and 3.0 is 0xFFFF0300, so passes using both give 3.0. A pass without a shader
        // function yields 0 and changes nothing.
        if (described && pixelVersion)
            *pixelVersion = std::max(*pixelVersion, D3DXGetShaderVersion(pass.pPixelShaderFunction));
        if (described && vertexVersion)
            *vertexVersion = std::max(*vertexVersion, D3DXGetShaderVersion(pass.pVertexShaderFunction));
    }
}

void NiD3DXEffectTechnique::AddParameter(NiD3DXEffectParamBinding* parameter)
{
    if (!parameter)
        return;
    // The order of calls is kept, and GetD3DShader depends on it when it takes the first fitting
    // bone parameter.
    m_kParameters.push_back(parameter);
    if (parameter->IsTimeMapping())
        m_bUsesTime = true;
}

void NiD3DXEffectTechnique::RefreshHandle(ID3DXBaseEffect* effect)
{
    D3DXHANDLE handle = effect ? effect->GetTechniqueByName(m_kName.c_str()) : nullptr;
    // An equal handle is taken to mean the same effect. ForgetHandle should therefore run before
    // an effect is replaced: from null, any handle found counts as changed and the passes are read
    // again.
    if (handle == m_hHandle)
        return;
    m_hHandle = handle;
    ReadPassFlags(effect);
}

void NiD3DXEffectTechnique::ForgetHandle()
{
    // The shader object itself stays, so geometry can keep it and GetD3DShader goes on returning
    // it.
    m_hHandle = nullptr;
    if (m_spShader)
        m_spShader->ReleaseDeviceObjects();
}

void NiD3DXEffectTechnique::ForgetShader(const NiD3DXEffectShader* shader)
{
    if (m_spShader == shader)
        m_spShader = nullptr;
}

NiD3DXEffectShader* NiD3DXEffectTechnique::GetD3DShader(NiDX9Renderer* renderer)
{
    if (m_spShader)
        return m_spShader;
    ID3DXEffect* effect = m_pkFile ? m_pkFile->GetD3DXEffect() : nullptr;
    if (!m_hHandle || !effect || !renderer)
        return nullptr;

    // The bone matrices the first bone parameter that holds a whole partition asks for.
    std::uint32_t rows = 4;
    bool boneSpace = false;
    // Parameters with too few elements are passed over: with 20 bones per partition, an array of
    // 16 is skipped and one of 30 is taken. If none fits, four rows and no bone space remain.
    const std::uint32_t bones = m_spSummary->GetBonesPerPartition();
    const bool wantsBones = bones != 0;
    if (wantsBones)
        for (const NiD3DXEffectParamBinding* parameter : m_kParameters)
            if (parameter->IsBoneMapping() && parameter->GetArrayCount() >= bones)
            {
                const std::uint32_t mapping = parameter->GetPredefinedMapping();
                // Mapping 33 gives three rows in bone space, 34 four rows in bone space, 35 three
                // rows outside it; other bone mappings give four rows outside it.
                rows = mapping == 33 || mapping == 35 ? 3 : 4;
                boneSpace = mapping == 33 || mapping == 34;
                break;
            }

    NiDX9StateCache* cache = renderer->GetRenderState();
    const bool softwareAvailable = renderer->UsesSoftwareVertexProcessing() || renderer->UsesMixedVertexProcessing();
    const bool mixed = renderer->UsesMixedVertexProcessing();
    // Must live until the shader has been filled in, since its destructor restores the mode that
    // IsSoftware reports below.
    VertexProcessingSwitch processing(cache);
    if (m_bSoftwareVPRequired)
    {
        // A technique that requires software processing can be made if the cache is already in
        // that mode, or if a mixed device allows the switch.
        if (!softwareAvailable)
            return nullptr;
        if (!processing.IsSoftware())
        {
            if (!mixed)
                return nullptr;
            processing.Set(true);
        }
    }
    else if (m_bSoftwareVPFallback && processing.IsSoftware())
    {
        if (!mixed)
            return nullptr;
        // With only the fallback flag set, a mixed device tries hardware first, even if the cache
        // was in software mode.
        processing.Set(false);
    }
    bool valid = SUCCEEDED(effect->ValidateTechnique(m_hHandle));
    // The second attempt, in software; its mode is still set when the shader records it below.
    if (!valid && m_bSoftwareVPFallback && mixed)
    {
        processing.Set(true);
        valid = SUCCEEDED(effect->ValidateTechnique(m_hHandle));
    }
    if (!valid)
        return nullptr;

    // Done only after validation succeeded, so a rejected technique leaves the effect's state
    // manager alone.
    effect->SetStateManager(NiD3DXEffectStateRouter::GetInstance(renderer));
    NiD3DXEffectShader* shader = new NiD3DXEffectShader;
    m_spShader = shader;
    shader->SetEffectTechnique(this);
    shader->SetName(GetShaderName());
    shader->SetImplementation(m_uiImplementation);
    shader->SetTechniqueImplementation(m_uiImplementation);
    shader->SetUsesPropertyStates(m_bUsesRenderState);
    shader->SetUsesLighting(m_bUsesLightState);
    // Stores the mode in which validation passed, not the one the cache returns to afterwards.
    shader->SetSoftwareVertexProcessing(processing.IsSoftware());
    if (wantsBones)
        shader->SetBoneParameters(rows, boneSpace);
    return shader;
}
