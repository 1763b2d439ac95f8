/*
 * Ties the parameters and techniques of one effect file to whichever effect object is current. The
 * first effect set is parsed into parameter bindings, techniques and technique sets by shader
 * name; these stay when the effect is released, and a later effect just gives them new handles.
 * GetD3DShader is the way in for shaders: it makes the effect again if needed, then asks the
 * matching set for an implementation.
 */
#include "engine/shaders/NiD3DXEffectFile.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiD3DXEffectFileCache.h"
#include "engine/shaders/NiD3DXEffectParamBinding.h"
#include "engine/shaders/NiD3DXEffectShader.h"
#include "engine/shaders/NiD3DXEffectShaderLib.h"
#include "engine/shaders/NiD3DXEffectTechnique.h"
#include "engine/shaders/NiD3DXEffectTechniqueSet.h"
#include "platform/d3d9/D3DX9.h"

NiD3DXEffectFile::NiD3DXEffectFile(const char* path) : m_kName(path ? path : "") {}

NiD3DXEffectFile::~NiD3DXEffectFile()
{
    ShaderTrace("Killing NiD3DXEffectFile %s\n", m_kName.c_str());
    // Must come before the lists are cleared, because it walks both the techniques and the
    // parameters.
    ReleaseEffect();
    // Techniques point at the parameters: they go first.
    m_kSets.clear();
    m_kTechniques.clear();
    m_kParameters.clear();
}

// Takes over the caller's reference to the effect, which ReleaseEffect gives back. The file
// becomes valid only with a device and an effect that offers ID3DXEffect.
void NiD3DXEffectFile::SetEffect(ID3DXBaseEffect* effect, bool devicePresent)
{
    ReleaseEffect();
    m_pkEffect = effect;
    if (!effect)
        return;
    // Done for the first effect only. Parsing again would add every parameter and technique a
    // second time.
    if (!m_bParsed)
        Parse();
    if (devicePresent)
    {
        void* object = nullptr;
        // A successful query adds a reference of its own, so the two pointers are released
        // separately even when they name the same object.
        if (SUCCEEDED(effect->QueryInterface(IID_ID3DXEffect, &object)) && object)
        {
            m_pkD3DXEffect = static_cast<ID3DXEffect*>(object);
            m_bValid = true;
            RefreshHandles();
        }
    }
}

void NiD3DXEffectFile::ReleaseEffect()
{
    // Makes a repeated or nested call end here.
    if (!m_pkEffect && !m_pkD3DXEffect)
        return;
    ID3DXBaseEffect* effect = m_pkEffect;
    ID3DXEffect* d3dxEffect = m_pkD3DXEffect;
    const bool valid = m_bValid;
    // Cleared first: shaders let go of their device objects through this file again.
    m_pkEffect = nullptr;
    m_pkD3DXEffect = nullptr;
    m_bValid = false;
    // Detached while the effect is still alive, so that it no longer refers to the manager.
    if (valid && d3dxEffect)
        d3dxEffect->SetStateManager(nullptr);
    // The handles belong to the effect being released and mean nothing to the next one.
    for (const NiRefPtr<NiD3DXEffectTechnique>& technique : m_kTechniques)
        technique->ForgetHandle();
    for (const auto& parameter : m_kParameters)
        parameter->ReleaseTexture();
    if (d3dxEffect)
        d3dxEffect->Release();
    if (effect)
        effect->Release();
}

// The order matters: AddTechnique links each technique to the parameters already in the list, so
// these are read first.
void NiD3DXEffectFile::Parse()
{
    m_bParsed = true;
    D3DXEFFECT_DESC desc;
    if (FAILED(m_pkEffect->GetDesc(&desc)))
        return;
    std::uint32_t shaderMapCounter = 0;
    for (std::uint32_t i = 0; i < desc.Parameters; ++i)
    {
        auto parameter = std::make_unique<NiD3DXEffectParamBinding>();
        if (parameter->Initialize(m_pkEffect, m_pkEffect->GetParameter(nullptr, i), m_kAttributes, shaderMapCounter))
            m_kParameters.push_back(std::move(parameter));
    }
    for (std::uint32_t i = 0; i < desc.Techniques; ++i)
    {
        NiRefPtr<NiD3DXEffectTechnique> technique =
            NiD3DXEffectTechnique::Create(m_pkEffect, m_pkEffect->GetTechnique(i), this);
        if (technique)
            AddTechnique(technique);
    }
    // Waits until all techniques are added. Techniques keep plain pointers to their parameters,
    // and a linked parameter is marked as used, so none of those is erased here.
    std::erase_if(m_kParameters, [](const std::unique_ptr<NiD3DXEffectParamBinding>& parameter) {
        return !parameter->IsUsed();
    });
}

// Links the technique to the parameters it reads and files it under its shader name. The set and
// the technique list each take it only if its implementation number is accepted.
void NiD3DXEffectFile::AddTechnique(NiD3DXEffectTechnique* technique)
{
    if (!technique)
        return;
    // Queried here because SetEffect parses before it fills m_pkD3DXEffect.
    ID3DXEffect* effect = nullptr;
    void* object = nullptr;
    if (m_pkEffect && SUCCEEDED(m_pkEffect->QueryInterface(IID_ID3DXEffect, &object)) && object)
        effect = static_cast<ID3DXEffect*>(object);
    for (const auto& parameter : m_kParameters)
    {
        // A description-only effect cannot say: the technique is taken to read it.
        if (effect && !effect->IsParameterUsed(parameter->GetHandle(), technique->GetHandle()))
            continue;
        parameter->SetUsed(true);
        technique->AddParameter(parameter.get());
    }
    // Gives back the reference the query added.
    if (effect)
        effect->Release();
    // The lookup inserts an empty entry for a new name, and the set is created on the spot.
    NiRefPtr<NiD3DXEffectTechniqueSet>& set = m_kSets[technique->GetShaderName()];
    if (!set)
        set = new NiD3DXEffectTechniqueSet(technique->GetShaderName());
    if (!set->AddImplementation(technique))
    {
        ShaderTrace("%s: technique %s has an implementation number out of range\n", m_kName.c_str(),
                    technique->GetName());
        // A set without techniques would make the shader name look known, so it goes; one holding
        // other implementations stays.
        if (set->GetTechniqueCount() == 0)
            m_kSets.erase(technique->GetShaderName());
        return;
    }
    m_kTechniques.emplace_back(technique);
}

NiD3DXEffectTechniqueSet* NiD3DXEffectFile::FindTechniqueSet(const char* shaderName) const
{
    if (!shaderName)
        return nullptr;
    const auto found = m_kSets.find(shaderName);
    return found == m_kSets.end() ? nullptr : found->second.Get();
}

// Indices count the parameters kept after parsing, not those of the effect itself.
NiD3DXEffectParamBinding* NiD3DXEffectFile::GetParameterAt(std::uint32_t index) const
{
    return index < m_kParameters.size() ? m_kParameters[index].get() : nullptr;
}

// A linear search that respects case; a null name finds nothing.
NiD3DXEffectParamBinding* NiD3DXEffectFile::FindParameter(const char* name) const
{
    for (const auto& parameter : m_kParameters)
        if (name && parameter->GetName() == std::string_view(name))
            return parameter.get();
    return nullptr;
}

// Needs m_pkD3DXEffect to be set; handles taken from an earlier effect are replaced in both lists.
void NiD3DXEffectFile::RefreshHandles()
{
    for (const auto& parameter : m_kParameters)
        parameter->RefreshHandle(m_pkD3DXEffect);
    for (const NiRefPtr<NiD3DXEffectTechnique>& technique : m_kTechniques)
        technique->RefreshHandle(m_pkD3DXEffect);
}

bool NiD3DXEffectFile::Refresh()
{
    if (m_bValid)
        return true;
    // Effects are made again only for a device.
    const NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(false);
    IDirect3DDevice9* device = cache ? cache->GetDevice() : nullptr;
    if (!device)
        return false;
    // SetEffect keeps the objects of an earlier parse, so pointers to techniques and parameters
    // held elsewhere outlive the change of effect.
    if (ID3DXBaseEffect* effect = NiD3DXEffectShaderLib::CreateEffectFromFile(device, m_kName.c_str()))
        SetEffect(effect, true);
    // Creation alone is not enough: SetEffect must also have obtained the ID3DXEffect.
    return m_bValid;
}

NiD3DXEffectShader* NiD3DXEffectFile::GetD3DShader(NiDX9Renderer* renderer, const char* shaderName,
                                                   std::uint32_t implementation)
{
    // The cache gets the renderer first, because Refresh asks that cache for the device.
    if (NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(true))
        cache->SetRenderer(renderer);
    // A valid effect's handles were refreshed when it was set.
    if (!Refresh())
        return nullptr;
    NiD3DXEffectTechniqueSet* set = FindTechniqueSet(shaderName);
    return set ? set->GetD3DShader(renderer, implementation) : nullptr;
}

// D3DX wants this before the device is reset and OnResetDevice after it. The file stays valid
// throughout, so Refresh does not make the effect again.
void NiD3DXEffectFile::OnLostDevice()
{
    if (m_bValid && m_pkD3DXEffect)
        m_pkD3DXEffect->OnLostDevice();
}

void NiD3DXEffectFile::OnResetDevice()
{
    if (m_bValid && m_pkD3DXEffect)
        m_pkD3DXEffect->OnResetDevice();
}
