/*
 * Holds one implementation of a shader, stores it in a binary stream and transfers it to a runtime
 * shader. The optional parts are created by their getters on first request, while saving and setup
 * look at the members directly so that absent parts stay absent. Saving and loading must keep the
 * same field order, with loading leaving out fields that older stream versions lack. Setup copies
 * the requirement settings first, then builds constant maps and render states, and finally the
 * passes.
 */
#include "engine/shaders/NSBImplementationDesc.h"

#include "engine/shaders/NSBStreamSupport.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"
#include "engine/shaders/NiD3DStateList.h"

NSBImplementationDesc::NSBImplementationDesc(const char* name, std::uint32_t index) : m_uiIndex(index)
{
    SetName(name);
}

NSBImplementationDesc::~NSBImplementationDesc()
{
    // Only the four texts are raw owned arrays; the other parts are released by their smart
    // pointers and containers.
    for (char* text : {m_pcName, m_pcDescription, m_pcClassName, m_pcPackingDef})
        delete[] text;
}

void NSBImplementationDesc::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

void NSBImplementationDesc::SetDescription(const char* description)
{
    SetOwnedText(m_pcDescription, description);
}

void NSBImplementationDesc::SetClassName(const char* className)
{
    SetOwnedText(m_pcClassName, className);
}

void NSBImplementationDesc::SetPackingDef(const char* name)
{
    SetOwnedText(m_pcPackingDef, name);
}

NSBRequirementSet* NSBImplementationDesc::GetRequirements()
{
    return nsb::GetOrMake(m_pkRequirements);
}

NSBStateGroup* NSBImplementationDesc::GetRenderStateGroup()
{
    return nsb::GetOrMake(m_kRenderStates);
}

NSBConstantMap* NSBImplementationDesc::GetPixelConstantMap()
{
    return nsb::GetOrMake(m_spPixelMap, NSBConstantMap::PROGRAM_PIXEL);
}

NSBConstantMap* NSBImplementationDesc::GetVertexConstantMap()
{
    return nsb::GetOrMake(m_spVertexMap, NSBConstantMap::PROGRAM_VERTEX);
}

// An existing pass is returned whatever create says. Creating at index 3 in an empty list makes
// four places, of which only the last is filled, so the array size is 4 and the pass count 1.
// Growing the vector moves the owning pointers, not the passes, so pointers handed out earlier
// stay valid.
NSBPassDesc* NSBImplementationDesc::GetPass(std::uint32_t index, bool create)
{
    if (index < m_kPasses.size() && m_kPasses[index])
        return m_kPasses[index].get();
    // The last index that can be created is 65535; the limit keeps a wild index from forcing a
    // huge resize.
    if (!create || index >= kMaxPasses)
        return nullptr;
    if (index >= m_kPasses.size())
        m_kPasses.resize(index + 1);
    m_kPasses[index] = std::make_unique<NSBPassDesc>();
    return m_kPasses[index].get();
}

std::uint32_t NSBImplementationDesc::GetPassCount() const
{
    return nsb::CountFilled(m_kPasses);
}

bool NSBImplementationDesc::SaveBinary(NiBinaryStream& stream) const
{
    if (!WriteStreamString(stream, m_pcName) || !WriteStreamString(stream, m_pcDescription) ||
        !WriteStreamString(stream, m_pcClassName) || !WriteStreamU32(stream, m_uiIndex) ||
        !nsb::SaveOptional(stream, m_pkRequirements.get()) || !nsb::SaveOptional(stream, m_spUserData.Get()) ||
        !WriteStreamString(stream, m_pcPackingDef) || !nsb::SaveOptional(stream, PeekRenderStateGroup()) ||
        !nsb::SaveOptional(stream, m_spPixelMap.Get()) || !nsb::SaveOptional(stream, m_spVertexMap.Get()) ||
        !nsb::SaveFilled(stream, m_kPasses))
        return false;
    return WriteStreamU32(stream, m_bSoftwareVP ? 1u : 0u);
}

// A failure leaves the fields read up to that point in place, so the description is then only
// partly replaced.
bool NSBImplementationDesc::LoadBinary(NiBinaryStream& stream)
{
    const std::uint32_t version = nsb::GetReadVersion();
    std::uint32_t present = 0;
    if (!ReadStreamString(stream, m_pcName) || !ReadStreamString(stream, m_pcDescription) ||
        (version >= nsb::kVersion15 && !ReadStreamString(stream, m_pcClassName)) ||
        !ReadStreamU32(stream, m_uiIndex) || !ReadStreamU32(stream, present))
        return false;
    // Only exactly 1 announces a requirement set.
    if (present == 1 && !GetRequirements()->LoadBinary(stream))
        return false;
    // User data exists in the stream from kVersion16 on; for older streams the member keeps what
    // it had.
    if ((version >= nsb::kVersion16 && !nsb::LoadOptional(stream, m_spUserData)) ||
        !ReadStreamString(stream, m_pcPackingDef) || !nsb::LoadOptional(stream, m_kRenderStates) ||
        !nsb::LoadOptional(stream, m_spPixelMap) || !nsb::LoadOptional(stream, m_spVertexMap) ||
        !nsb::LoadFilled<NSBPassDesc>(stream, m_kPasses))
        return false;
    // Starts at 0 so that streams before kVersion17 turn the flag off.
    std::uint32_t softwareVP = 0;
    if (version >= nsb::kVersion17 && !ReadStreamU32(stream, softwareVP))
        return false;
    m_bSoftwareVP = softwareVP != 0;
    return true;
}

// On a false return the shader keeps the settings, maps and passes it was already given.
bool NSBImplementationDesc::SetupNiBinaryShader(NiBinaryShader& shader, NiShaderInfo* summary)
{
    // Stands in when there is no requirement set, so the shader's settings are still overwritten,
    // with the defaults.
    const NSBRequirementSet none;
    const NSBRequirementSet& requirements = m_pkRequirements ? *m_pkRequirements : none;
    shader.SetUsesPropertyStates(requirements.UsesNiRenderState());
    shader.SetUsesLighting(requirements.UsesNiLightState());
    shader.SetBonesPerPartition(requirements.GetBonesPerPartition());
    shader.SetBoneMatrixRows(requirements.GetBoneMatrixRows());
    shader.SetBoneMatrixKind(requirements.GetBoneMatrixKind());
    shader.SetBinormalTangentMethod(requirements.GetBinormalTangentMethod());

    NiDX9Renderer* renderer = shader.GetD3DRenderer();
    shader.SetPixelConstantMap(m_spPixelMap ? m_spPixelMap->GetD3DSCM_Pixel(renderer, summary) : nullptr);
    shader.SetVertexConstantMap(m_spVertexMap ? m_spVertexMap->GetD3DSCM_Vertex(renderer, summary) : nullptr);

    NiD3DStateList* list = nullptr;
    if (m_kRenderStates && m_kRenderStates->GetStateCount())
    {
        list = NiD3DStateList::Create();
        // The list has not reached the shader yet, so a failure has to release it here.
        if (!m_kRenderStates->ApplyRenderStates(*list))
        {
            NiD3DStateList::Release(list);
            return false;
        }
    }
    shader.SetRenderStateList(list);

    for (const std::unique_ptr<NSBPassDesc>& pass : m_kPasses)
    {
        if (!pass)
            continue;
        // Written into the description itself and only ever switched on, so a pass that asks for
        // software processing keeps it when this flag is off. It has to precede SetupRuntimePass,
        // which works from the pass.
        if (m_bSoftwareVP)
            pass->m_ucSoftwareVP = 1;
        NiRefPtr<NiD3DRenderPass> runtime = new NiD3DRenderPass;
        if (!pass->SetupRuntimePass(*runtime, summary))
            return false;
        // Empty places are skipped and the order is kept: with places 0 and 2 filled, two passes
        // are appended one after the other.
        shader.AppendPass(runtime);
    }
    return true;
}
