/*
 * Loads and saves a complete shader description, and builds a drawable shader from the
 * implementation that suits the renderer. Loading checks the header, records the file version for
 * the nested readers, then reads attributes, packing definitions and implementations in file
 * order. To make a shader, GetD3DShader reads the renderer's limits into a window, rates the
 * implementations against it, sets up the chosen one and attaches its vertex declaration. The read
 * version and the creation callback are shared by all NSBShader objects, while packing definitions
 * and implementations belong to one shader.
 */
#include "engine/shaders/NSBShader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBStreamSupport.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/win32/Win32.h"

namespace
{
// Holds the version of the file being read. The nested LoadBinary methods take no version argument
// and ask for it through nsb::GetReadVersion, so it has to be set before they run and describes
// one load at a time.
std::uint32_t s_uiReadVersion = nsb::kCurrentVersion;
// Never null: it starts at the default, and SetCreateShaderCallback puts the default back when
// given null. GetD3DShader therefore calls it without a check.
NSBShader::CreateShaderCallback s_pfnCreateShader = &NSBShader::DefaultCreateNiBinaryShader;
constexpr std::size_t kFileBufferSize = 32768;
// Far beyond any shader description; a larger file is refused unread.
constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;
// The read buffer of a larger file is let go after the load.
constexpr std::size_t kKeptBufferSize = std::size_t{1} << 20;
} // namespace

std::uint32_t nsb::GetReadVersion()
{
    return s_uiReadVersion;
}

void nsb::SetReadVersion(std::uint32_t version)
{
    s_uiReadVersion = version;
}

NSBShader::NSBShader() = default;

NSBShader::~NSBShader()
{
    ShaderTrace("Killing NSBShader %s\n", m_pcName ? m_pcName : "");
    // The map stores bare pointers, so the definitions are deleted here by hand. NextPackingDef
    // moves the position on before the definition it returns is deleted. Implementations are freed
    // by their own smart pointers.
    for (NiHashMap::Pos pos = m_kPackingDefs.GetFirstPos(); pos;)
        delete NextPackingDef(pos);
    delete[] m_pcName;
    delete[] m_pcDescription;
}

void NSBShader::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

void NSBShader::SetDescription(const char* description)
{
    SetOwnedText(m_pcDescription, description);
}

NSBPackingDef* NSBShader::GetPackingDef(const char* name, bool create)
{
    NSBPackingDef* definition = nullptr;
    // A null name is looked up as the empty text, so unnamed definitions share one key.
    if (m_kPackingDefs.GetAt(name ? name : "", definition) || !create)
        return definition;
    definition = new NSBPackingDef(name);
    AdoptPackingDef(definition);
    return definition;
}

// Takes ownership of the definition and files it under the name it has at this moment. A different
// definition with that key is deleted, so pointers to it must not be kept.
void NSBShader::AdoptPackingDef(NSBPackingDef* definition)
{
    const char* key = definition->GetName() ? definition->GetName() : "";
    NSBPackingDef* replaced = nullptr;
    // Adopting a definition that is already in place must do nothing; otherwise the delete at the
    // end would destroy the object the map still holds.
    if (m_kPackingDefs.GetAt(key, replaced) && replaced == definition)
        return;
    // A replaced definition keeps its place in the walk.
    m_kPackingDefs.SetAt(key, definition);
    delete replaced;
}

// Advances the position as a side effect; the loops over the definitions rely on this to end. The
// key is fetched but not needed.
NSBPackingDef* NSBShader::NextPackingDef(NiHashMap::Pos& pos) const
{
    NiHashMap::Word key = 0;
    NiHashMap::Word value = 0;
    m_kPackingDefs.GetNext(pos, key, value);
    return NiHashMap::FromWord<NSBPackingDef*>(value);
}

NSBImplementationDesc* NSBShader::GetImplementationByName(const char* name) const
{
    if (!name)
        return nullptr;
    // Empty slots and unnamed implementations are passed over. Of several with the same name, the
    // one in the lowest slot is returned.
    for (const std::unique_ptr<NSBImplementationDesc>& implementation : m_kImplementations)
        if (implementation && implementation->GetName() && std::strcmp(implementation->GetName(), name) == 0)
            return implementation.get();
    return nullptr;
}

NSBImplementationDesc* NSBShader::GetImplementation(const char* name, bool create, std::uint32_t index)
{
    // The name is looked for before the index: an implementation with this name is returned from
    // wherever it sits, even if create asks for another slot.
    NSBImplementationDesc* found = GetImplementationByName(name);
    if (found || !create || index >= kMaxImplementations)
        return found;
    // Growing the array can leave empty slots: index 3 in an empty shader gives a size of 4 with
    // slots 0 to 2 null. Code that walks the array therefore checks for null.
    if (index >= m_kImplementations.size())
        m_kImplementations.resize(index + 1);
    // An implementation of another name that already occupies the slot is destroyed by this
    // assignment.
    m_kImplementations[index] = std::make_unique<NSBImplementationDesc>(name, index);
    return m_kImplementations[index].get();
}

std::uint32_t NSBShader::GetImplementationCount() const
{
    // Counts the slots in use, which can be fewer than the size of the array.
    return nsb::CountFilled(m_kImplementations);
}

NiShaderInfo* NSBShader::GetSummary()
{
    // Built once and kept, so changes made to the shader after the first call do not appear in the
    // summary.
    if (m_spSummary)
        return m_spSummary;
    m_spSummary = new NiShaderInfo;
    NiShaderInfo& summary = *m_spSummary;
    summary.SetName(m_pcName);
    summary.SetDescription(m_pcDescription);
    // The version ranges are collected in LoadPieces as the implementations are read, not from the
    // implementations here.
    summary.Include(m_kRanges);
    for (std::uint32_t i = 0; i < m_kAttributes.GetAttributeCount(); ++i)
    {
        // The summary receives its own copies, so later edits to the shader's attributes do not
        // reach it.
        NSBAttributeDesc* copy = new NSBAttributeDesc;
        copy->CopyFrom(*m_kAttributes.GetAttributeAt(i));
        summary.AddAttribute(copy);
    }
    summary.SetImplementationCount(GetImplementationCount());
    for (std::uint32_t i = 0; i < m_kImplementations.size(); ++i)
    {
        NSBImplementationDesc* implementation = m_kImplementations[i].get();
        if (!implementation)
            continue;
        const NSBRequirementSet& requirements = *implementation->GetRequirements();
        // The shader-wide bone count and tangent method come from slot 0 alone. If that slot is
        // empty, the summary keeps its initial values for both.
        if (i == 0)
        {
            summary.SetBonesPerPartition(requirements.GetBonesPerPartition());
            summary.SetBinormalTangentMethod(requirements.GetBinormalTangentMethod());
        }
        NiShaderRequirementInfo* info = new NiShaderRequirementInfo;
        info->SetName(implementation->GetName());
        info->SetDescription(implementation->GetDescription());
        info->AddPixelShaderVersion(requirements.GetPSVersion());
        info->AddVertexShaderVersion(requirements.GetVSVersion());
        info->AddUserVersion(requirements.GetUserVersion());
        info->AddPlatforms(requirements.GetPlatformFlags());
        info->SetBonesPerPartition(requirements.GetBonesPerPartition());
        info->SetBinormalTangentMethod(requirements.GetBinormalTangentMethod());
        info->SetSoftwareVPFallback(requirements.GetSoftwareVPFallback());
        info->SetSoftwareVPRequired(requirements.GetSoftwareVPRequired());
        summary.SetImplementation(i, info);
    }
    return m_spSummary;
}

bool NSBShader::Load(const char* fileName)
{
    // Read whole: the reader asks for the bytes left before every text and list. The buffer
    // is kept from file to file, as a library loads many small ones: a fresh block each
    // time would have the allocator sweep up the small blocks the last shader freed.
    thread_local std::vector<std::uint8_t> t_bytes;
    if (!fileName || !win32::ReadFileBytes(win32::NarrowToWide(fileName), t_bytes, kMaxFileSize))
        return false;
    // The stream is built over the buffer's data, so the buffer may be released only after
    // LoadBinary has returned.
    NiMemoryStream stream(t_bytes.data(), t_bytes.size());
    const bool loaded = LoadBinary(stream);
    // Swapping with an empty vector gives the memory back, which clear would not do. Capacity is
    // tested rather than size, because it is what a kept buffer costs: a 3 MiB file releases it, a
    // 200 KiB file in a small buffer does not.
    if (t_bytes.capacity() > kKeptBufferSize)
        std::vector<std::uint8_t>().swap(t_bytes);
    return loaded;
}

bool NSBShader::Save(const char* fileName) const
{
    NiBufferedFile file(fileName, NiBufferedFile::WRITE_ONLY, kFileBufferSize);
    const bool saved = file.IsGood() && SaveBinary(file);
    // Close comes first so that it runs even when saving failed. Its result counts too, as
    // buffered data may not reach the file until then.
    return file.Close() && saved;
}

bool NSBShader::LoadBinary(NiBinaryStream& stream)
{
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    // The magic number is compared before the version is read, so a foreign file is rejected after
    // four bytes.
    if (!ReadStreamU32(stream, magic) || magic != nsb::kMagic || !ReadStreamU32(stream, version))
        return false;
    nsb::SetReadVersion(version);
    // A version newer than the current one is refused, as its layout is unknown. Older versions go
    // on to LoadPieces, where the missing fields are skipped.
    return version <= nsb::kCurrentVersion && LoadPieces(stream);
}

bool NSBShader::LoadPieces(NiBinaryStream& stream)
{
    const std::uint32_t version = nsb::GetReadVersion();
    // Mirrors the start of SaveBinary after the header. User data exists from version 1.6 on;
    // reading it from an older file would consume bytes of the global attributes.
    if (!ReadStreamString(stream, m_pcName) || !ReadStreamString(stream, m_pcDescription) ||
        (version >= nsb::kVersion16 && !nsb::LoadOptional(stream, m_spUserData)) ||
        !m_kGlobalAttributes.LoadBinary(stream) || !m_kAttributes.LoadBinary(stream))
        return false;

    std::uint32_t count = 0;
    // Name, fixed-function flag and entry count.
    if (!ReadStreamCount(stream, count, 12))
        return false;
    // The map's chains walk newest first, so definitions are adopted last to first: a saved
    // file lists them in walk order, and reading it back gives the same walk. Of two with one
    // name the later in the file stays, as when they are adopted in file order.
    std::vector<std::unique_ptr<NSBPackingDef>> read;
    // A failed definition ends the loop but not the method: what was read so far, including the
    // partly read last one, still goes through adoption before false is returned.
    bool complete = true;
    for (std::uint32_t i = 0; i < count && complete; ++i)
    {
        read.push_back(std::make_unique<NSBPackingDef>());
        complete = read.back()->LoadBinary(stream);
    }
    for (auto it = read.rbegin(); it != read.rend(); ++it)
    {
        NSBPackingDef* present = nullptr;
        const char* key = (*it)->GetName() ? (*it)->GetName() : "";
        // With definitions A, B and a second A in the file, the second A is adopted first, then B,
        // and the first A finds its key taken. It stays in the vector and is freed with it. A
        // definition the shader already held under that name also stays.
        if (!m_kPackingDefs.GetAt(key, present))
            AdoptPackingDef(it->release());
    }
    if (!complete)
        return false;

    if (!ReadStreamCount(stream, count, nsb::kMinElementBytes))
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Added before it is read, so an implementation that fails to load remains in the array.
        // File order becomes slot order, which FindBestImplementation uses as its order of
        // preference.
        m_kImplementations.push_back(std::make_unique<NSBImplementationDesc>());
        NSBImplementationDesc& implementation = *m_kImplementations.back();
        if (!implementation.LoadBinary(stream))
            return false;
        // An implementation without requirements counts as all zeros.
        const NSBRequirementSet* requirements = implementation.PeekRequirements();
        const NSBRequirementSet none;
        if (!requirements)
            requirements = &none;
        m_kRanges.AddPixelShaderVersion(requirements->GetPSVersion());
        m_kRanges.AddVertexShaderVersion(requirements->GetVSVersion());
        m_kRanges.AddUserVersion(requirements->GetUserVersion());
        m_kRanges.AddPlatforms(requirements->GetPlatformFlags());
    }
    return true;
}

bool NSBShader::SaveBinary(NiBinaryStream& stream) const
{
    // Writes the current version whatever version the shader was loaded from, so saving an old
    // file upgrades its layout.
    if (!WriteStreamU32(stream, nsb::kMagic) || !WriteStreamU32(stream, nsb::kCurrentVersion) ||
        !WriteStreamString(stream, m_pcName) || !WriteStreamString(stream, m_pcDescription) ||
        !nsb::SaveOptional(stream, m_spUserData.Get()) || !m_kGlobalAttributes.SaveBinary(stream) ||
        !m_kAttributes.SaveBinary(stream) || !WriteStreamU32(stream, GetPackingDefCount()))
        return false;
    // Must write as many definitions as the count above announces, because the reader takes the
    // implementation list to start right after them.
    for (NiHashMap::Pos pos = m_kPackingDefs.GetFirstPos(); pos;)
        if (!NextPackingDef(pos)->SaveBinary(stream))
            return false;
    return nsb::SaveFilled(stream, m_kImplementations);
}

namespace
{
// Stand for versions left at zero. A bare zero would fall below any nonzero minimum of the window
// and rule the implementation out, although it asks for nothing.
constexpr std::uint32_t kAnyPixelShader = 0xFFFF0000u;
constexpr std::uint32_t kAnyVertexShader = 0xFFFE0000u;
constexpr std::uint32_t kAnyUserVersion = 0xFFFE0000u;

struct Required
{
    std::uint32_t m_uiPS;
    std::uint32_t m_uiVS;
    std::uint32_t m_uiUser;
};

// Zero asks for nothing: the lowest version of each kind.
Required RequiredVersions(const NSBRequirementSet& requirements)
{
    return {requirements.GetPSVersion() ? requirements.GetPSVersion() : kAnyPixelShader,
            requirements.GetVSVersion() ? requirements.GetVSVersion() : kAnyVertexShader,
            requirements.GetUserVersion() ? requirements.GetUserVersion() : kAnyUserVersion};
}
} // namespace

void NSBShader::ReadHardwareWindow(const NiDX9Renderer* renderer, NSBHardwareWindow& window)
{
    // Selects which of its versions the renderer's getters return.
    enum
    {
        MAXIMUM = 0,
        MINIMUM = 1,
        CURRENT = 2
    };
    window.m_uiMaxPixelShaderVersion = renderer->GetPixelShaderVersion(MAXIMUM);
    window.m_uiMinPixelShaderVersion = renderer->GetPixelShaderVersion(MINIMUM);
    // The current version is capped at the maximum: a current pixel version of 0xFFFF0300 with a
    // maximum of 0xFFFF0200 is stored as 0xFFFF0200. The same goes for the vertex and user
    // versions.
    window.m_uiCurrentPixelShaderVersion =
        std::min(renderer->GetPixelShaderVersion(CURRENT), window.m_uiMaxPixelShaderVersion);
    window.m_uiMaxVertexShaderVersion = renderer->GetVertexShaderVersion(MAXIMUM);
    window.m_uiMinVertexShaderVersion = renderer->GetVertexShaderVersion(MINIMUM);
    window.m_uiCurrentVertexShaderVersion =
        std::min(renderer->GetVertexShaderVersion(CURRENT), window.m_uiMaxVertexShaderVersion);
    window.m_uiMaxUserVersion = renderer->GetUserVersion(MAXIMUM);
    window.m_uiMinUserVersion = renderer->GetUserVersion(MINIMUM);
    window.m_uiCurrentUserVersion = std::min(renderer->GetUserVersion(CURRENT), window.m_uiMaxUserVersion);
    window.m_uiPlatformFlags = renderer->GetPlatformFlags();
    // Mixed processing counts as well, since such a device can switch to software for single
    // passes.
    window.m_bSoftwareVPAvailable =
        renderer->UsesSoftwareVertexProcessing() || renderer->UsesMixedVertexProcessing();
}

// Returns 0 for an implementation the renderer cannot use, 1 for a usable one and 2 for one that
// matches all three current versions exactly. It may also mark the implementation for software
// vertex processing, which FindBestImplementation reads afterwards, so rating has to come first.
std::uint32_t NSBShader::RateImplementation(NSBImplementationDesc* implementation, const NSBHardwareWindow& window)
{
    if (!implementation)
        return 0;
    const NSBRequirementSet& requirements = *implementation->GetRequirements();
    const Required need = RequiredVersions(requirements);
    // One common bit is enough: flags 6 pass on a renderer with flags 2 and fail on one with flags
    // 1. Flags of zero skip the test.
    if (requirements.GetPlatformFlags() && !(requirements.GetPlatformFlags() & window.m_uiPlatformFlags))
        return 0;
    if (need.m_uiPS > window.m_uiMaxPixelShaderVersion)
        return 0;
    if (requirements.GetSoftwareVPRequired())
    {
        // The maximum vertex version is not tested on this path, because the vertex program will
        // not run on the hardware.
        if (!window.m_bSoftwareVPAvailable)
            return 0;
        implementation->SetSoftwareVP(true);
    }
    else if (need.m_uiVS > window.m_uiMaxVertexShaderVersion)
    {
        // The vertex version is beyond the hardware. Software processing can take over only if the
        // implementation permits it and the renderer has it.
        if (!requirements.GetSoftwareVPFallback() || !window.m_bSoftwareVPAvailable)
            return 0;
        implementation->SetSoftwareVP(true);
    }
    // The lower limits apply to software implementations too, so a vertex version under the
    // window's minimum is still refused.
    if (need.m_uiPS < window.m_uiMinPixelShaderVersion || need.m_uiVS < window.m_uiMinVertexShaderVersion ||
        need.m_uiUser > window.m_uiMaxUserVersion || need.m_uiUser < window.m_uiMinUserVersion)
        return 0;
    const bool exact = need.m_uiPS == window.m_uiCurrentPixelShaderVersion &&
                       need.m_uiVS == window.m_uiCurrentVertexShaderVersion &&
                       need.m_uiUser == window.m_uiCurrentUserVersion;
    return exact ? 2 : 1;
}

NSBImplementationDesc* NSBShader::FindBestImplementation(const NiDX9Renderer* renderer)
{
    NSBHardwareWindow window;
    ReadHardwareWindow(renderer, window);
    // Returns the first implementation that fits, in slot order. The rating serves only to exclude
    // zeros; an exact match further down does not overtake an earlier fit.
    for (const std::unique_ptr<NSBImplementationDesc>& implementation : m_kImplementations)
    {
        if (!implementation || RateImplementation(implementation.get(), window) == 0)
            continue;
        const Required need = RequiredVersions(*implementation->GetRequirements());
        // Stricter than the rating, which compares with the maximum: here the current versions are
        // the ceiling. With a maximum pixel version of 0xFFFF0300 and a current one of 0xFFFF0200,
        // an implementation needing 0xFFFF0300 rates 1 but is passed over. Vertex versions may
        // exceed the current one when software processing takes over.
        const bool vertexFits = need.m_uiVS <= window.m_uiCurrentVertexShaderVersion ||
                                (window.m_bSoftwareVPAvailable && implementation->GetSoftwareVP());
        if (need.m_uiPS <= window.m_uiCurrentPixelShaderVersion && need.m_uiPS >= window.m_uiMinPixelShaderVersion &&
            need.m_uiVS >= window.m_uiMinVertexShaderVersion && need.m_uiUser <= window.m_uiCurrentUserVersion &&
            need.m_uiUser >= window.m_uiMinUserVersion && vertexFits)
            return implementation.get();
    }
    NiShaderRegistry::ReportError(1, false, "* ERROR: Unable to find usable implementation for %s\n",
                                  m_pcName ? m_pcName : "");
    return nullptr;
}

void NSBShader::SetCreateShaderCallback(CreateShaderCallback callback)
{
    s_pfnCreateShader = callback ? callback : &DefaultCreateNiBinaryShader;
}

NiBinaryShader* NSBShader::DefaultCreateNiBinaryShader(const char* className)
{
    ShaderTrace("NSBShader::DefaultCreateNiBinaryShader called for class name %s\n"
                "   Did you intend to have a callback set for this???\n",
                className ? className : "");
    // Null tells GetD3DShader to make a plain NiBinaryShader, so a missing callback does not
    // prevent the shader from being built.
    return nullptr;
}

// Visits the stages that use a global transform and either adds their constants to the factory or
// drops them, so that both directions choose constants by the same rule. A false result means that
// a named attribute was missing; the other stages are handled all the same.
bool NSBShader::WalkGlobalTransforms(NSBImplementationDesc* implementation, bool registering)
{
    bool all = true;
    for (std::uint32_t p = 0; p < implementation->GetPassArraySize(); ++p)
    {
        NSBPassDesc* pass = implementation->GetPass(p, false);
        // Pass slots can be empty; the test in the loop condition skips them. Asking with create
        // set to false keeps the walk from adding passes or stages.
        for (std::uint32_t s = 0; pass && s < pass->GetStageCount(); ++s)
        {
            const NSBStageDesc* stage = pass->GetStage(s, false);
            if (!stage || !stage->UsesGlobalTransform())
                continue;
            // The stage carries just a name; type and value come from the shader's global
            // attributes.
            NSBAttributeDesc* attribute = m_kGlobalAttributes.FindAttribute(stage->GetGlobalName());
            if (!attribute)
            {
                all = false;
                continue;
            }
            if (!registering)
            {
                NiD3DShaderFactory::DropGlobalShaderConstant(attribute->GetName());
                continue;
            }
            // The attribute's matrix is copied to a local array, whose full size of 16 floats, 64
            // bytes, is passed on with it.
            float matrix[16] = {};
            attribute->GetMatrix4Value(matrix);
            NiD3DShaderFactory::AddGlobalShaderConstant(attribute->GetName(), attribute->GetType(), sizeof matrix,
                                                        matrix);
        }
    }
    return all;
}

bool NSBShader::RegisterGlobalTextureStageVariables(NiDX9Renderer*, NSBImplementationDesc* implementation)
{
    // A null implementation is reported as failure, the same result as a missing attribute.
    return implementation && WalkGlobalTransforms(implementation, true);
}

bool NSBShader::ReleaseGlobalTextureStageVariables(NiDX9Renderer*, NSBImplementationDesc* implementation)
{
    return implementation && WalkGlobalTransforms(implementation, false);
}

NiBinaryShader* NSBShader::GetD3DShader(NiDX9Renderer* renderer, std::uint32_t implementation)
{
    if (!renderer)
        return nullptr;
    const char* name = m_pcName ? m_pcName : "";
    NSBImplementationDesc* chosen = nullptr;
    // kNoIndex asks for the best implementation. An index past the array is handled the same way,
    // without a trace.
    if (implementation != NSBImplementationDesc::kNoIndex && implementation < m_kImplementations.size())
    {
        NSBHardwareWindow window;
        ReadHardwareWindow(renderer, window);
        chosen = m_kImplementations[implementation].get();
        // A requested implementation has to pass the rating alone, so it may need more than the
        // current versions as long as it stays within the maximum.
        if (!chosen || RateImplementation(chosen, window) == 0)
        {
            ShaderTrace("NSBShader::GetD3DShader - %s - Requested implementation (%d) invalid on operating "
                        "hardware.\n",
                        name, static_cast<int>(implementation));
            chosen = nullptr;
        }
    }
    // Also reached when the requested implementation was unusable: the request is a preference,
    // and the caller may get a shader built from another implementation.
    if (!chosen)
        chosen = FindBestImplementation(renderer);
    if (!chosen)
    {
        ShaderTrace("NSBShader::GetD3DShader - %s - Unable to find valid implementation for hardware.\n", name);
        return nullptr;
    }

    // Uncounted until the caller takes it: a failure deletes it outright.
    NiBinaryShader* shader = s_pfnCreateShader(chosen->GetClassName());
    // The callback may decline a class name by returning null; the base class then does the work.
    if (!shader)
        shader = new NiBinaryShader;
    shader->SetD3DRenderer(renderer);
    shader->SetName(m_pcName);
    shader->SetImplementation(implementation);
    shader->SetShaderUserDefinedDataSet(m_spUserData);
    shader->SetImplementationUserDefinedDataSet(chosen->GetUserDefinedDataSet());
    // The pass index is kept across empty slots, so a data set stays with the pass it was
    // described for.
    for (std::uint32_t p = 0; p < chosen->GetPassArraySize(); ++p)
        if (NSBPassDesc* pass = chosen->GetPass(p, false))
            shader->SetPassUserDefinedDataSet(p, pass->GetUserDefinedDataSet());

    // Done ahead of the setup so that the constants are registered while it runs. A missing
    // attribute is traced and does not stop the shader from being made.
    if (!RegisterGlobalTextureStageVariables(renderer, chosen))
        ShaderTrace("NSBShader::GetD3DShader - %s - Failed to register global texture stage variables.\n", name);
    // GetSummary builds the summary on first use, so the setup receives one even if nobody has
    // asked for it before.
    if (!chosen->SetupNiBinaryShader(*shader, GetSummary()))
    {
        ShaderTrace("NSBShader::GetD3DShader - %s - Failed to setup the binary shader.\n", name);
        delete shader;
        return nullptr;
    }
    NiD3DShaderDeclaration* declaration = nullptr;
    // An implementation that names no packing definition is valid: the declaration stays null and
    // is passed to the shader like that.
    if (chosen->GetPackingDef())
    {
        // Looked up without create, so a wrong name is reported as an error instead of adding an
        // empty definition to the shader.
        NSBPackingDef* packing = GetPackingDef(chosen->GetPackingDef(), false);
        if (!packing)
        {
            ShaderTrace("NSBShader::GetD3DShader - %s - Failed to find packing definition for implementation.\n",
                        name);
            delete shader;
            return nullptr;
        }
        declaration = packing->GetShaderDeclaration(renderer);
        // Null here can come from an entry with a stream of 64 or above as well as from the device
        // refusing the declaration.
        if (!declaration)
        {
            ShaderTrace("NSBShader::GetD3DShader - %s - Failed to convert packing definition to "
                        "NiD3DShaderDeclaration.\n",
                        name);
            delete shader;
            return nullptr;
        }
    }
    shader->SetShaderDeclaration(declaration);
    if (!ReleaseGlobalTextureStageVariables(renderer, chosen))
        ShaderTrace("NSBShader::GetD3DShader - %s - Failed to release global texture stage variables.\n", name);
    return shader;
}
