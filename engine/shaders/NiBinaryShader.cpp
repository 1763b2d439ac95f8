/*
 * Builds the programs of a multi-pass shader, fits geometry to it and hands over its transforms at
 * draw time. Passes come in through AppendPass, and Initialize then turns the file names they
 * carry into vertex and pixel programs. SetupGeometry reads the state lists and constant maps to
 * decide which property and controller a geometry needs. SetupTransformations looks at the current
 * pass and the skin partition to choose between program constants and the base class's path, so
 * its result depends on Initialize having run and on which pass is current.
 */
#include "engine/shaders/NiBinaryShader.h"

#include <cstring>
#include <string>

#include <strings.h>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DStateList.h"
#include "engine/shaders/NiD3DTimeSyncController.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiD3DVertexProgram.h"

// Constant initialization lets static initializers elsewhere use the record whatever order they
// run in.
constinit const NiClassInfo NiBinaryShader::ms_kClassInfo("NiBinaryShader", &NiD3DShader::ms_kClassInfo);

namespace
{
// The program file as the program factory finds it: no folder, and the default
// extension when there is none.
std::string ProgramFile(const char* path, const char* defaultExtension)
{
    // With ".vsh" as the default, "fx/glow" gives "glow.vsh", while "fx/glow.vso" keeps its own
    // extension and gives "glow.vso". The default is appended as it stands, so it must bring its
    // dot.
    char name[kSplitPathFileName];
    char extension[kSplitPathExtension];
    SplitPath(path, nullptr, nullptr, name, extension);
    return std::string(name) + (extension[0] ? extension : defaultExtension);
}

// Two entry points in one file need two names: "fx/glow" with "main" becomes "fx/glow##main". A
// null or empty entry point leaves the file name alone.
std::string ProgramName(const char* file, const char* entryPoint)
{
    return entryPoint && *entryPoint ? std::string(file) + "##" + entryPoint : std::string(file);
}

// True when the list holds the state with value 1. A null list, a missing state and a state listed
// as 0 all give false, and the restore flag is read but not used.
bool ListSets(const NiD3DStateList* list, std::uint32_t state)
{
    std::uint32_t value = 0;
    bool restore = false;
    return list && list->GetState(state, value, restore) && value == 1;
}

bool IsTimeKey(const char* key)
{
    // Only keys of a time name's length are compared: this runs at every shader switch.
    const std::size_t length = std::strlen(key);
    // The lengths are those of the names compared below: 4 for "time", 8 for the three single
    // functions, 16 for the combined one. A new time name needs its length here too.
    if (length == 4)
        return strcasecmp(key, "time") == 0;
    if (length == 8)
        return strcasecmp(key, "sin_time") == 0 || strcasecmp(key, "cos_time") == 0 ||
               strcasecmp(key, "tan_time") == 0;
    return length == 16 && strcasecmp(key, "time_sin_cos_tan") == 0;
}

bool UsesTime(const NiD3DShaderConstantMap* map)
{
    if (!map)
        return false;
    // The index range may have holes and entries may lack a key, so both are checked before the
    // key is read.
    for (std::uint32_t i = 0; i < map->GetEndIndex(); ++i)
        if (const NiD3DConstantMapEntry* entry = map->GetEntryAt(i); entry && entry->GetKey() && IsTimeKey(entry->GetKey()))
            return true;
    return false;
}
} // namespace

NiBinaryShader::NiBinaryShader() = default;

NiBinaryShader::~NiBinaryShader()
{
    // Same order as the implicit destruction of these members, which runs against their
    // declaration.
    m_kPassUserData.clear();
    m_spImplementationUserData = nullptr;
    m_spShaderUserData = nullptr;
}

NSBUserDefinedDataSet* NiBinaryShader::GetPassUserDefinedDataSet(std::uint32_t pass) const
{
    return pass < m_kPassUserData.size() ? m_kPassUserData[pass] : nullptr;
}

void NiBinaryShader::SetPassUserDefinedDataSet(std::uint32_t pass, NSBUserDefinedDataSet* set)
{
    // Grows to reach the index and never shrinks: pass 2 on an empty store makes three elements,
    // with 0 and 1 null.
    if (pass >= m_kPassUserData.size())
        m_kPassUserData.resize(pass + 1);
    m_kPassUserData[pass] = set;
}

// A pass's data must be set after the pass is appended. The resize at the end also cuts: data
// stored for index 2 while there are no passes is dropped when the first append sets the length to
// 1.
void NiBinaryShader::AppendPass(NiD3DRenderPass* pass)
{
    SetPass(m_uiPassCount, pass);
    ++m_uiPassCount;
    m_kPassUserData.resize(m_uiPassCount);
}

bool NiBinaryShader::Initialize(NiDX9Renderer* renderer)
{
    if (IsInitialized())
        return true;
    // The base class goes first, and its failure returns before a program is made or the flag is
    // set.
    if (!NiD3DShader::Initialize(renderer))
        return false;
    for (std::uint32_t i = 0; i < m_uiPassCount; ++i)
        if (NiD3DRenderPass* pass = GetPass(i))
            MakePrograms(*pass);
    // Set even when some programs could not be made, so a later call does not try them again.
    m_bInitialized = true;
    return m_bInitialized;
}

void NiBinaryShader::MakePrograms(NiD3DRenderPass& pass)
{
    if (const char* path = pass.GetVertexShaderProgramFileName())
    {
        // The factory gets the bare file name to search for, but the program's name is built from
        // the path as the pass gives it, so equal file names in different folders keep different
        // program names.
        const std::string file = ProgramFile(path, ".vsh");
        const std::string name = ProgramName(path, pass.GetVertexShaderProgramEntryPoint());
        // Without a packing definition there is no declaration: the program is made without.
        IDirect3DVertexDeclaration9* declaration = m_spDeclaration ? m_spDeclaration->GetD3DDeclaration() : nullptr;
        NiD3DVertexProgram* program = NiD3DProgramFactory::CreateVertexProgram(
            file.c_str(), name.c_str(), pass.GetVertexShaderProgramEntryPoint(),
            pass.GetVertexShaderProgramShaderTarget(), declaration, 0, pass.GetSoftwareVertexProcessing());
        // On failure the pass is left untouched.
        if (program)
            pass.SetVertexShaderProgram(program);
    }
    if (const char* path = pass.GetPixelShaderProgramFileName())
    {
        const std::string file = ProgramFile(path, ".psh");
        const std::string name = ProgramName(path, pass.GetPixelShaderProgramEntryPoint());
        NiD3DPixelProgram* program =
            NiD3DProgramFactory::CreatePixelProgram(file.c_str(), name.c_str(), pass.GetPixelShaderProgramEntryPoint(),
                                                    pass.GetPixelShaderProgramShaderTarget());
        if (program)
            pass.SetPixelShaderProgram(program);
    }
}

std::uint32_t NiBinaryShader::SetupTransformations(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                                   NiDX9GroupData* renderData, NiPropertySet* properties,
                                                   NiDynamicEffectState* effects, const NiPlacement& world,
                                                   const NiBoundSphere& bound)
{
    if (!m_pkD3DRenderer || !m_pkD3DRenderState)
        return 0;
    // The program of the current pass decides, so passes of one shader can take different paths.
    const bool vertexProgram = m_spCurrentPass && m_spCurrentPass->GetVertexShaderProgram();
    // A partition goes this way with more than 4 bones per partition, or with any count when the
    // pass has a vertex program. With 4 bones and no program the base class handles it.
    if ((m_uiBonesPerPartition > 4 && partition) || vertexProgram)
    {
        // Bone matrices go to the programs as constants, not to the device.
        if (partition && m_uiCurrentPass == 0)
            m_pkD3DRenderer->UpdateBoneMatrices(skin, world, true, m_uiBoneMatrixRows, m_uiBoneMatrixKind == 1);
        // Set for unskinned geometry too: 0 turns vertex blending off, which would otherwise stay
        // as an earlier skinned draw left it.
        m_pkD3DRenderState->SetVertexBlend(partition ? partition->m_usBonesPerVertex : 0);
        m_pkD3DRenderer->SetModelTransform(world, false);
        return 0;
    }
    return NiD3DShader::SetupTransformations(geometry, skin, partition, renderData, properties, effects, world,
                                             bound);
}

bool NiBinaryShader::SetupGeometry(NiGeometry* geometry)
{
    if (!geometry)
        return false;

    // Blending and testing are looked up in the shader's own list and in the first pass's list;
    // the states of later passes do not count here.
    const NiD3DStateList* firstPass = GetPass(0) ? GetPass(0)->GetRenderStateList() : nullptr;
    const bool blend = ListSets(m_pkStateList, D3DRS_ALPHABLENDENABLE) || ListSets(firstPass, D3DRS_ALPHABLENDENABLE);
    const bool test = ListSets(m_pkStateList, D3DRS_ALPHATESTENABLE) || ListSets(firstPass, D3DRS_ALPHATESTENABLE);
    if (blend || test)
    {
        NiRefPtr<NiAlphaProperty> alpha = new NiAlphaProperty;
        alpha->SetAlphaBlending(blend);
        alpha->SetAlphaTesting(test);
        // A property that already blends or tests is kept with its own settings, even if the
        // shader asks for the other: one that only tests stays so under a blending shader. One
        // that does neither is removed before the new one goes in.
        auto* existing = static_cast<NiAlphaProperty*>(geometry->GetProperty(NiProperty::ALPHA));
        if (!existing)
            geometry->AddProperty(alpha);
        else if (!existing->GetAlphaBlending() && !existing->GetAlphaTesting())
        {
            geometry->RemoveProperty(NiProperty::ALPHA);
            geometry->AddProperty(alpha);
        }
    }

    bool time = UsesTime(m_spPixelConstants) || UsesTime(m_spVertexConstants);
    bool software = false;
    // The loop does not stop once time is found, because the software flag still has to be
    // gathered from the remaining passes.
    for (std::uint32_t i = 0; i < m_uiPassCount; ++i)
        if (const NiD3DRenderPass* pass = GetPass(i))
        {
            time = time || UsesTime(pass->GetPixelConstantMap()) || UsesTime(pass->GetVertexConstantMap());
            software = software || pass->GetSoftwareVertexProcessing();
        }
    if (time)
        NiD3DTimeSyncController::AttachTo(geometry);
    // The passes share one declaration, so a single pass with software vertex processing sets the
    // flag for the whole shader.
    if (m_spDeclaration)
        m_spDeclaration->SetDeclarationFlag(software ? 1 : 0);
    // Runs last, when the alpha property and the time controller are already on the geometry.
    return NiD3DShader::SetupGeometry(geometry);
}
