/*
 * Groups the techniques that implement one shader name, indexed by implementation number, with
 * empty slots for unused numbers. A request goes to the technique of that number if there is one,
 * otherwise to the first that can make a shader. The summary is built on demand and dropped when a
 * technique is added.
 */
#include "engine/shaders/NiD3DXEffectTechniqueSet.h"

#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiD3DXEffectShader.h"
#include "engine/shaders/NiD3DXEffectTechnique.h"
#include "engine/shaders/NiShaderInfo.h"

NiD3DXEffectTechniqueSet::NiD3DXEffectTechniqueSet(const char* name) : m_kName(name ? name : "") {}

NiD3DXEffectTechniqueSet::~NiD3DXEffectTechniqueSet()
{
    ShaderTrace("Killing NiD3DXEffectTechniqueSet %s\n", m_kName.c_str());
}

bool NiD3DXEffectTechniqueSet::AddImplementation(NiD3DXEffectTechnique* technique)
{
    // The limit also bounds the resize below, as the number comes from an annotation in the effect
    // file.
    if (!technique || technique->GetImplementation() >= kMaxImplementations)
        return false;
    const std::uint32_t index = technique->GetImplementation();
    // Adding implementation 3 to a set of size 1 grows it to 4 and leaves slots 1 and 2 null. A
    // number already in use has its technique replaced.
    if (index >= m_kTechniques.size())
        m_kTechniques.resize(index + 1);
    m_kTechniques[index] = technique;
    m_spSummary = nullptr;
    return true;
}

NiD3DXEffectTechnique* NiD3DXEffectTechniqueSet::GetTechnique(std::uint32_t implementation) const
{
    return implementation < m_kTechniques.size() ? m_kTechniques[implementation].Get() : nullptr;
}

std::uint32_t NiD3DXEffectTechniqueSet::GetTechniqueCount() const
{
    std::uint32_t count = 0;
    for (const NiRefPtr<NiD3DXEffectTechnique>& technique : m_kTechniques)
        count += technique ? 1 : 0;
    return count;
}

NiD3DXEffectShader* NiD3DXEffectTechniqueSet::GetD3DShader(NiDX9Renderer* renderer, std::uint32_t implementation)
{
    // An existing technique gives the final answer: if it cannot make its shader the result is
    // null, and no other is tried.
    if (NiD3DXEffectTechnique* technique = GetTechnique(implementation))
        return technique->GetD3DShader(renderer);
    if (m_pkBest)
        return m_pkBest->GetD3DShader(renderer);
    // With techniques at 1 and 3, a request for 0 tries 1, then 3. If both fail nothing is
    // remembered, and the next request searches again.
    for (const NiRefPtr<NiD3DXEffectTechnique>& technique : m_kTechniques)
    {
        NiD3DXEffectShader* shader = technique ? technique->GetD3DShader(renderer) : nullptr;
        if (!shader)
            continue;
        m_pkBest = technique;
        // Marks the shader as chosen by search; its technique implementation still holds the real
        // number.
        shader->SetImplementation(0xFFFFFFFFu);
        return shader;
    }
    return nullptr;
}

NiShaderInfo* NiD3DXEffectTechniqueSet::GetSummary(const NSBAttributeList& attributes)
{
    // While a summary is held, the attributes passed in are not looked at.
    if (m_spSummary)
        return m_spSummary;
    NiShaderInfo* summary = new NiShaderInfo;
    m_spSummary = summary;
    summary->SetName(m_kName.c_str());
    if (NiD3DXEffectTechnique* first = GetTechnique(0))
        summary->SetDescription(first->GetSummary()->GetDescription());
    summary->SetImplementationCount(GetTechniqueCount());
    for (std::uint32_t i = 0; i < attributes.GetAttributeCount(); ++i)
    {
        // Each attribute is copied, so the summary gets descriptions separate from the caller's
        // list.
        NSBAttributeDesc* copy = new NSBAttributeDesc;
        copy->CopyFrom(*attributes.GetAttributeAt(i));
        summary->AddAttribute(copy);
    }
    for (std::uint32_t i = 0; i < m_kTechniques.size(); ++i)
    {
        const NiD3DXEffectTechnique* technique = m_kTechniques[i];
        if (!technique)
            continue;
        NiShaderRequirementInfo* info = technique->GetSummary();
        summary->Include(*info);
        summary->SetBonesPerPartition(info->GetBonesPerPartition());
        summary->SetBinormalTangentMethod(info->GetBinormalTangentMethod());
        summary->SetSoftwareVPRequired(info->GetSoftwareVPRequired());
        summary->SetSoftwareVPFallback(info->GetSoftwareVPFallback());
        summary->SetImplementation(i, info);
    }
    return summary;
}
