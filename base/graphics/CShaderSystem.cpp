/*
 * Holds shaders in slots addressed by number, the same number that indexes the name table.
 * Initialize either fills the slots at once or marks them as waiting, and a waiting slot is filled
 * by the first GetShader, FindShaderByName or RetrieveAll that needs it. The const lookups
 * therefore change the slots and the waiting bits. Initialize has to run before the lookups can
 * find anything, and again after ReleaseShaders.
 */
#include "base/graphics/CShaderSystem.h"

#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/shaders/NiD3DShaderFactory.h"

namespace
{
// An entry's position is its shader number, so the list's order must agree with the numbers the
// callers use; the assertion below checks the length but not the order.
constexpr const char* kShaderNames[] = {
#define SKYROUTE_SHADER_NAME(id, name) name,
    SKYROUTE_SHADER_LIST(SKYROUTE_SHADER_NAME)
#undef SKYROUTE_SHADER_NAME
};
static_assert(std::size(kShaderNames) == kShaderCount);

// Compiled effects first, then our own sources: the texts and programs the shaders are
// made from, so that a changed program also makes the stamp newer.
constexpr const char16_t* kShaderFileExtensions[] = {u".fx", u".fxo", u".nsf", u".glsl"};
} // namespace

bool CShaderSystem::Initialize(const WStringList& folders, bool atFirstUse)
{
    NiD3DShaderFactory* factory = NiD3DShaderFactory::GetFactory();
    if (!factory)
    {
        ErrorAt(u"ShaderSystem", __LINE__)->Error(u"NiD3DShaderFactory could not be retrieved!");
        return false;
    }
    // Reached with a factory in hand, so a failed call has not yet touched a slot or a bit.
    m_Waiting.reset();
    for (int32 value = 0; value < kShaderCount; ++value)
    {
        const char* name = GetShaderName(value);
        m_Shaders[value] = nullptr;
        // A slot with an empty name ends up null and not waiting, so the factory is never asked
        // for it.
        if (atFirstUse && *name)
            m_Waiting.set(value);
        else if (*name)
            m_Shaders[value] = factory->RetrieveShader(name, 0, false);
    }
    m_ReportedMissing.reset();
    RaiseNewestFileTime(folders);
    return true;
}

void CShaderSystem::RaiseNewestFileTime(const WStringList& folders)
{
    for (const WString& folder : folders)
    {
        if (folder.empty())
            continue;
        WStringList paths;
        for (const char16_t* extension : kShaderFileExtensions)
            FindFiles(folder, extension, true, paths, true);
        for (const WString& path : paths)
        {
            if (path.empty())
                continue;
            const int64 stamp = GetFileTimeStamp(path);
            // A stamp of -1 marks a file whose time could not be had and must not count.
            if (stamp != -1 && stamp > m_NewestShaderFileTime)
                m_NewestShaderFileTime = stamp;
        }
    }
}

void CShaderSystem::RetrieveIfWaiting(int32 value) const
{
    if (!m_Waiting.test(static_cast<std::size_t>(value)))
        return;
    // The bit is cleared before the factory is asked, so a shader it cannot supply is requested
    // once and not again on each lookup.
    m_Waiting.reset(static_cast<std::size_t>(value));
    if (NiD3DShaderFactory* factory = NiD3DShaderFactory::GetFactory())
        const_cast<CShaderSystem*>(this)->m_Shaders[value] = factory->RetrieveShader(GetShaderName(value), 0, false);
}

void CShaderSystem::RetrieveAll()
{
    for (int32 value = 0; value < kShaderCount && m_Waiting.any(); ++value)
        RetrieveIfWaiting(value);
}

void CShaderSystem::ReleaseShaders()
{
    for (int32 value = 1; value < kShaderCount; ++value)
        m_Shaders[value] = nullptr;
    // Without this a later GetShader would fill a waiting slot again after the release.
    m_Waiting.reset();
}

NiShader* CShaderSystem::GetShader(int32 value) const
{
    if (value < 0 || value >= kShaderCount)
        return nullptr;
    RetrieveIfWaiting(value);
    // A slot that was waiting has been filled by now, so null here means the factory had nothing
    // for it.
    NiShader* shader = m_Shaders[value];
    if (!shader && value != kShaderNone && !m_ReportedMissing.test(value))
    {
        m_ReportedMissing.set(value);
        ErrorAt(u"ShaderSystem", __LINE__)
            ->ConsoleFormat(u"Shader # not found", ToWide(GetShaderName(value)));
    }
    return shader;
}

NiShader* CShaderSystem::FindShaderByName(const WString& name) const
{
    const WString wanted = ToLowerAZ(name);
    const auto find = [&]() -> NiShader*
    {
        for (const NiRefPtr<NiShader>& shader : m_Shaders)
            if (shader && shader->GetName() && ToLowerAZ(ToWide(shader->GetName())) == wanted)
                return shader;
        return nullptr;
    };
    // The slot asked by that name first; a shader the factory names otherwise needs them all.
    for (int32 value = 0; value < kShaderCount; ++value)
        if (m_Waiting.test(static_cast<std::size_t>(value)) && ToLowerAZ(ToWide(GetShaderName(value))) == wanted)
            RetrieveIfWaiting(value);
    // With no slot waiting, a second search could find nothing new.
    if (NiShader* shader = find(); shader || m_Waiting.none())
        return shader;
    const_cast<CShaderSystem*>(this)->RetrieveAll();
    return find();
}

const char* CShaderSystem::GetShaderName(int32 value)
{
    return value >= 0 && value < kShaderCount ? kShaderNames[value] : "";
}

CShaderSystem* SHADERSYSTEM()
{
    return CShaderSystem::Instance();
}
