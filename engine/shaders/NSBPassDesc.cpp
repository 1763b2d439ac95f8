/*
 * Holds the description of one rendering pass, stores it in the binary shader format and copies it
 * into a device pass. Optional parts such as render states and constant maps stay absent until
 * they are requested or loaded, and the load, save and setup code treats an absent part as normal.
 * The layout read by LoadBinary depends on the version that NSBShader::LoadBinary records before
 * the pieces are read, whereas SaveBinary has a single layout. SetupRuntimePass is the last step
 * and leaves the description unchanged.
 */
#include "engine/shaders/NSBPassDesc.h"

#include "engine/shaders/NSBStreamSupport.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"

NSBPassDesc::NSBPassDesc() = default;

NSBPassDesc::~NSBPassDesc()
{
    // The pass owns its texts as separate arrays. Those never set are null, which delete[]
    // accepts.
    for (char* text : {m_pcName, m_pcPixelEntryPoint, m_pcPixelTarget, m_pcVertexEntryPoint, m_pcVertexTarget})
        delete[] text;
    for (std::uint32_t p = 0; p < PROGRAM_PLATFORM_COUNT; ++p)
    {
        delete[] m_apcPixelFiles[p];
        delete[] m_apcVertexFiles[p];
    }
}

void NSBPassDesc::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

void NSBPassDesc::SetPixelShaderProgramFile(ProgramPlatform platform, const char* file)
{
    SetOwnedText(m_apcPixelFiles[platform], file);
}

void NSBPassDesc::SetPixelShaderEntryPoint(const char* entryPoint)
{
    SetOwnedText(m_pcPixelEntryPoint, entryPoint);
}

void NSBPassDesc::SetPixelShaderTarget(const char* target)
{
    SetOwnedText(m_pcPixelTarget, target);
}

void NSBPassDesc::SetVertexShaderProgramFile(ProgramPlatform platform, const char* file)
{
    SetOwnedText(m_apcVertexFiles[platform], file);
}

void NSBPassDesc::SetVertexShaderEntryPoint(const char* entryPoint)
{
    SetOwnedText(m_pcVertexEntryPoint, entryPoint);
}

void NSBPassDesc::SetVertexShaderTarget(const char* target)
{
    SetOwnedText(m_pcVertexTarget, target);
}

NSBStateGroup* NSBPassDesc::GetRenderStateGroup()
{
    return nsb::GetOrMake(m_kRenderStates);
}

NSBConstantMap* NSBPassDesc::GetPixelConstantMap()
{
    // The program type is fixed when the map is made, so the pixel and vertex maps must keep their
    // own types here. Code that should not create a map uses the Peek methods instead.
    return nsb::GetOrMake(m_spPixelMap, NSBConstantMap::PROGRAM_PIXEL);
}

NSBConstantMap* NSBPassDesc::GetVertexConstantMap()
{
    return nsb::GetOrMake(m_spVertexMap, NSBConstantMap::PROGRAM_VERTEX);
}

NSBStageDesc* NSBPassDesc::GetStage(std::uint32_t index, bool create)
{
    // An index already in the array returns its slot as it stands, whatever create says.
    if (index < m_kStages.size())
        return m_kStages[index].get();
    if (!create || index >= kMaxStages)
        return nullptr;
    // Fills the gap in order, so a stage's number equals its position. With one stage present, a
    // request for index 3 makes stages 1, 2 and 3.
    while (m_kStages.size() <= index)
        m_kStages.push_back(std::make_unique<NSBStageDesc>(static_cast<std::uint32_t>(m_kStages.size())));
    return m_kStages[index].get();
}

namespace
{
// The three platform slots of one program, or the one name of 1.1 files in all three.
bool LoadProgramFiles(NiBinaryStream& stream, char* (&files)[NSBPassDesc::PROGRAM_PLATFORM_COUNT])
{
    // Must agree with SaveProgramFiles, which writes the three slots in the same order.
    if (nsb::GetReadVersion() != nsb::kVersion11)
    {
        for (char*& file : files)
            if (!ReadStreamString(stream, file))
                return false;
        return true;
    }
    if (!ReadStreamString(stream, files[0]))
        return false;
    // The destructor frees the slots one by one, so the name is set in each slot separately
    // instead of sharing one pointer.
    for (std::uint32_t p = 1; p < NSBPassDesc::PROGRAM_PLATFORM_COUNT; ++p)
        SetOwnedText(files[p], files[0]);
    return true;
}

bool SaveProgramFiles(NiBinaryStream& stream, char* const (&files)[NSBPassDesc::PROGRAM_PLATFORM_COUNT])
{
    for (const char* file : files)
        if (!WriteStreamString(stream, file))
            return false;
    return true;
}
} // namespace

bool NSBPassDesc::SaveBinary(NiBinaryStream& stream) const
{
    // The order of this chain is the file format: LoadBinary reads the same sequence. The first
    // failed write ends it, leaving a partial record in the stream.
    if (!WriteStreamString(stream, m_pcName) || !nsb::SaveOptional(stream, m_spUserData.Get()) ||
        !nsb::SaveOptional(stream, PeekRenderStateGroup()) || !SaveProgramFiles(stream, m_apcPixelFiles) ||
        !WriteStreamString(stream, m_pcPixelEntryPoint) || !WriteStreamString(stream, m_pcPixelTarget) ||
        !nsb::SaveOptional(stream, m_spPixelMap.Get()) || !SaveProgramFiles(stream, m_apcVertexFiles) ||
        !WriteStreamString(stream, m_pcVertexEntryPoint) || !WriteStreamString(stream, m_pcVertexTarget) ||
        !nsb::SaveOptional(stream, m_spVertexMap.Get()) || !WriteStreamU32(stream, m_ucSoftwareVP ? 1u : 0u))
        return false;
    return nsb::SaveFilled(stream, m_kStages);
}

bool NSBPassDesc::LoadBinary(NiBinaryStream& stream)
{
    // Fields that an older version lacks are skipped and keep their present values: user data
    // before 1.6, and the pixel entry point and target in 1.1. The vertex entry point and target
    // are read for all versions. A failure part way leaves the fields already read in place.
    const std::uint32_t version = nsb::GetReadVersion();
    std::uint32_t softwareVP = 0;
    if (!ReadStreamString(stream, m_pcName) ||
        (version >= nsb::kVersion16 && !nsb::LoadOptional(stream, m_spUserData)) ||
        !nsb::LoadOptional(stream, m_kRenderStates) || !LoadProgramFiles(stream, m_apcPixelFiles))
        return false;
    if (version != nsb::kVersion11 &&
        (!ReadStreamString(stream, m_pcPixelEntryPoint) || !ReadStreamString(stream, m_pcPixelTarget)))
        return false;
    if (!nsb::LoadOptional(stream, m_spPixelMap) || !LoadProgramFiles(stream, m_apcVertexFiles) ||
        !ReadStreamString(stream, m_pcVertexEntryPoint) || !ReadStreamString(stream, m_pcVertexTarget) ||
        !nsb::LoadOptional(stream, m_spVertexMap) || !ReadStreamU32(stream, softwareVP))
        return false;
    m_ucSoftwareVP = softwareVP != 0;
    return nsb::LoadFilled<NSBStageDesc>(stream, m_kStages);
}

bool NSBPassDesc::SetupRuntimePass(NiD3DRenderPass& pass, NiShaderInfo* summary) const
{
    // The device pass is asked for a render state list only when there is a state to apply, so an
    // empty group does not make it create one.
    if (m_kRenderStates && m_kRenderStates->GetStateCount() &&
        !m_kRenderStates->ApplyRenderStates(*pass.GetOrCreateRenderStateList()))
        return false;
    NiDX9Renderer* renderer = NiD3DRenderPass::GetD3DRenderer();
    // A missing map is passed as null, which replaces whatever map the device pass held before.
    pass.SetPixelConstantMap(m_spPixelMap ? m_spPixelMap->GetD3DSCM_Pixel(renderer, summary) : nullptr);
    pass.SetVertexConstantMap(m_spVertexMap ? m_spVertexMap->GetD3DSCM_Vertex(renderer, summary) : nullptr);
    pass.SetVertexShaderProgramFileName(m_apcVertexFiles[PROGRAM_DX9]);
    pass.SetVertexShaderProgramEntryPoint(m_pcVertexEntryPoint);
    pass.SetVertexShaderProgramShaderTarget(m_pcVertexTarget);
    pass.SetPixelShaderProgramFileName(m_apcPixelFiles[PROGRAM_DX9]);
    pass.SetPixelShaderProgramEntryPoint(m_pcPixelEntryPoint);
    pass.SetPixelShaderProgramShaderTarget(m_pcPixelTarget);
    pass.SetSoftwareVertexProcessing(m_ucSoftwareVP != 0);

    // Checked after the programs and maps are set, so on false the device pass is already partly
    // filled and should not be used.
    if (m_kStages.size() > NiD3DRenderPass::GetMaxSamplers())
        return false;
    for (std::uint32_t i = 0; i < m_kStages.size(); ++i)
    {
        // An empty slot is skipped without closing the gap; the stages after it keep their index
        // in the device pass.
        if (!m_kStages[i])
            continue;
        // A stage the device pass already has is filled again; a new one is made only where there
        // is none. SetStage reports success as 0.
        NiRefPtr<NiD3DPassStage> stage = pass.GetStage(i);
        if (!stage)
            stage = new NiD3DPassStage;
        if (!m_kStages[i]->SetupRuntimeStage(*stage) || pass.SetStage(i, stage) != 0)
            return false;
    }
    return true;
}
