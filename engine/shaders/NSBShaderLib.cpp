/*
 * Loads the ".NSB" files of several folders into one list of shaders and hands them out by name.
 * Create runs the constructor, which scans the folders in turn, and every later call searches or
 * extends that list. A name enters the list only once, whether it comes from a file or through
 * InsertShader. Descriptions are made on demand from a count of the leading shaders already
 * described, so new shaders must go at the end of the list and none may be taken out of its
 * middle.
 */
#include "engine/shaders/NSBShaderLib.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiShaderFileScanner.h"
#include "platform/win32/Win32.h"

namespace
{
bool s_bBinaryStarted = false;
// Stopping the library does not clear this, so a later RegisterLibrary call cannot add the hooks a
// second time.
bool s_bBinaryRegistered = false;

void StartBinaryLibrary()
{
    s_bBinaryStarted = true;
}

void StopBinaryLibrary()
{
    s_bBinaryStarted = false;
}

// The file's name without folder and extension.
std::string BaseName(const std::string& path)
{
    // The folder is cut off first, so that a dot in a folder name is not taken for the start of
    // the extension: "old.v1/Water" gives "Water" and "fx/Water.v2.nsb" gives "Water.v2".
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
} // namespace

void NSBShaderLib::RegisterLibrary()
{
    if (s_bBinaryRegistered)
        return;
    s_bBinaryRegistered = true;
    NiLibraryRegistry::AddLibraryHooks(&StartBinaryLibrary, &StopBinaryLibrary);
}

bool NSBShaderLib::IsStarted()
{
    return s_bBinaryStarted;
}

bool NSBShaderLib::Create(NiRenderer* renderer, std::int32_t directoryCount, const char* const* directories,
                          bool recurse, NSBShaderLib*& library)
{
    library = new NSBShaderLib(directoryCount, directories, recurse);
    if (library->m_kShaders.empty())
    {
        delete library;
        library = nullptr;
        return false;
    }
    library->SetRenderer(renderer);
    return true;
}

NSBShaderLib::NSBShaderLib(std::int32_t directoryCount, const char* const* directories, bool recurse)
    : NiD3DShaderLibraryBase("NSBShaderLib")
{
    // A null array ends the loop at once. A folder that fails is only traced, so the folders after
    // it still load.
    for (std::int32_t i = 0; directories && i < directoryCount; ++i)
        if (!LoadNSBShaders(directories[i], recurse))
            ShaderTrace("LoadNSBShaders failed on %s\n", directories[i] ? directories[i] : "");
}

NSBShaderLib::~NSBShaderLib()
{
    win32::OutputDebugStringA("Releasing Binary Shaders!\n");
    m_kShaders.clear();
}

bool NSBShaderLib::LoadNSBShaders(const char* directory, bool recurse)
{
    NiShaderFileScanner scanner;
    scanner.FindFiles(directory, ".NSB", recurse);
    return LoadNSBFiles(scanner);
}

bool NSBShaderLib::LoadNSBFiles(const NiShaderFileScanner& scanner)
{
    std::uint32_t loaded = 0;
    std::uint32_t failed = 0;
    // The names in the list, looked up by hash rather than by a walk of the list for each
    // file: the views stay good, as nothing renames a shader while the folder loads.
    std::unordered_set<std::string_view> names;
    names.reserve(m_kShaders.size() + scanner.GetFiles().size());
    // Shaders from earlier folders count too, so when two folders hold the same name the earlier
    // folder wins.
    for (const NiRefPtr<NSBShader>& shader : m_kShaders)
        if (shader->GetName())
            names.insert(shader->GetName());
    for (const std::string& path : scanner.GetFiles())
    {
        const std::string name = BaseName(path);
        // Comparing the file's own name first saves opening a file whose shader is already there.
        // Such a file counts neither as loaded nor as failed.
        if (names.count(name))
        {
            ShaderTrace("%s (%s) already loaded?\n", name.c_str(), path.c_str());
            continue;
        }
        ShaderTrace("Attempting to load %s\n", path.c_str());
        NiRefPtr<NSBShader> shader = new NSBShader;
        if (!shader->Load(path.c_str()))
        {
            ShaderTrace("Failed to load %s\n", path.c_str());
            win32::OutputDebugStringA("Binary shader file " +
                                      win32::WideToUtf8(win32::DisplayPath(win32::NarrowToWide(path))) +
                                      " is damaged or unreadable; it is skipped.\n");
            ++failed;
            continue;
        }
        ShaderTrace("Loaded %s\n", path.c_str());
        // The name stored in the file can differ from the file name, so it is tested again here. A
        // duplicate is released at the end of the pass but still counts as loaded, since its file
        // was readable. A shader without a name joins the list untested; FindShader cannot reach
        // it, GetShaderAt can.
        if (shader->GetName() && !names.insert(shader->GetName()).second)
            ShaderTrace("Shader %s already in list??\n", shader->GetName());
        else
            m_kShaders.emplace_back(shader);
        ++loaded;
    }
    // An empty folder, or one with only skipped files, has both counts at 0 and succeeds.
    return loaded > 0 || failed == 0;
}

NiShader* NSBShaderLib::GetShader(NiRenderer* renderer, const char* name, std::uint32_t implementation)
{
    NSBShader* shader = FindShader(name);
    return shader ? shader->GetD3DShader(dynamic_cast<NiDX9Renderer*>(renderer), implementation) : nullptr;
}

NSBShader* NSBShaderLib::FindShader(const char* name) const
{
    if (!name)
        return nullptr;
    for (const NiRefPtr<NSBShader>& shader : m_kShaders)
        if (shader->GetName() && std::strcmp(shader->GetName(), name) == 0)
            return shader;
    return nullptr;
}

bool NSBShaderLib::InsertShader(NSBShader* shader)
{
    if (!shader)
        return false;
    // FindShader gives null for a null name, so shaders without a name are always accepted.
    if (FindShader(shader->GetName()))
    {
        ShaderTrace("Shader %s already in list??\n", shader->GetName());
        return false;
    }
    m_kShaders.emplace_back(shader);
    return true;
}

void NSBShaderLib::Describe()
{
    if (m_uiDescribed == m_kShaders.size())
        return;
    NiShaderLibraryInfo* info = NiD3DShaderLibraryBase::GetLibraryInfo();
    if (!info)
    {
        info = new NiShaderLibraryInfo;
        NiD3DShaderLibraryBase::SetLibraryInfo(info);
    }
    // With 5 of 7 shaders described, this takes positions 5 and 6 and leaves the count at 7.
    for (; m_uiDescribed < m_kShaders.size(); ++m_uiDescribed)
    {
        NiShaderInfo* summary = m_kShaders[m_uiDescribed]->GetSummary();
        info->AddShader(summary);
        info->Include(*summary);
    }
}

NiShaderLibraryInfo* NSBShaderLib::GetLibraryInfo()
{
    Describe();
    return NiD3DShaderLibraryBase::GetLibraryInfo();
}

void NSBShaderLib::SetLibraryInfo(NiShaderLibraryInfo* info)
{
    // Runs before the exchange so that the count reaches the end of the list; the new description
    // then receives only shaders inserted later.
    Describe();
    NiD3DShaderLibraryBase::SetLibraryInfo(info);
}
