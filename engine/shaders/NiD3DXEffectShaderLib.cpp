/*
 * Finds effect files in directories, compiles or loads them through D3DX and hands out shaders by
 * name. Loading goes through a process-wide file cache, so an effect already held there is reused.
 * The library keeps the files it inserted and a map from shader name to file, which GetShader
 * searches before asking the file for the shader. The engine's library hooks free the cache at
 * shutdown.
 */
#include "engine/shaders/NiD3DXEffectShaderLib.h"

#include <cstring>
#include <string>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSystem.h"
#include "engine/shaders/NiD3DProgramCreator.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiD3DXEffectFile.h"
#include "engine/shaders/NiD3DXEffectFileCache.h"
#include "engine/shaders/NiD3DXEffectParamBinding.h"
#include "engine/shaders/NiD3DXEffectShader.h"
#include "engine/shaders/NiD3DXEffectTechniqueSet.h"
#include "engine/shaders/NiShaderFileScanner.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
bool s_bStarted = false;
// Stays true once set, so the hooks are added a single time however many libraries are created.
bool s_bRegistered = false;

void Startup()
{
    s_bStarted = true;
}

void Shutdown()
{
    // Freed even when the start-up ran before the library registered: nothing may outlive
    // the engine's devices.
    s_bStarted = false;
    // Both are process-wide and belong to no single library, so deleting a library does not free
    // the bone scratch.
    NiD3DXEffectParamBinding::FreeBoneScratch();
    NiD3DXEffectFileCache::Destroy();
}

// Accepts .fx and .fxo in any letter case; "Water.FXO" is lowered to ".fxo" and matches.
bool HasEffectExtension(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    // A separator after the last dot means the dot belongs to a folder: "shaders.v2/water" has no
    // extension.
    if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos)
        return false;
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".fx" || extension == ".fxo";
}

// The compiler's error text, released with its buffer.
std::string TakeErrors(ID3DXBuffer* errors)
{
    if (!errors)
        return std::string();
    const char* text = static_cast<const char*>(errors->GetBufferPointer());
    // The length is bounded by the buffer size, so text without a terminator is not read past its
    // end.
    std::string copy = text ? std::string(text, strnlen(text, errors->GetBufferSize())) : std::string();
    errors->Release();
    return copy;
}
} // namespace

void NiD3DXEffectShaderLib::RegisterLibrary()
{
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    NiLibraryRegistry::AddLibraryHooks(&Startup, &Shutdown);
}

bool NiD3DXEffectShaderLib::IsStarted()
{
    return s_bStarted;
}

// On success the caller receives the new library; on failure it is null. A directory that yields
// nothing is no error as long as another gives at least one file.
bool NiD3DXEffectShaderLib::Create(NiRenderer* renderer, std::int32_t directoryCount,
                                   const char* const* directories, bool recurse, NiD3DXEffectShaderLib*& library)
{
    library = nullptr;
    RegisterLibrary();
    if (!renderer)
        return false;
    library = new NiD3DXEffectShaderLib(renderer);
    for (std::int32_t i = 0; directories && i < directoryCount; ++i)
        library->LoadD3DXEffects(directories[i], recurse);
    if (library->m_kFiles.empty())
    {
        delete library;
        library = nullptr;
        // An empty cache would only keep the renderer's device alive.
        if (const NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(false);
            cache && cache->GetFileCount() == 0)
            NiD3DXEffectFileCache::Destroy();
        return false;
    }
    return true;
}

NiD3DXEffectShaderLib::NiD3DXEffectShaderLib(NiRenderer* renderer) : NiD3DShaderLibraryBase("NiD3DXEffectShaderLib")
{
    SetRenderer(renderer);
}

NiD3DXEffectShaderLib::~NiD3DXEffectShaderLib()
{
    // The map refers to files that the list holds, so it is emptied first.
    m_kShaderMap.clear();
    m_kFiles.clear();
}

void NiD3DXEffectShaderLib::SetRenderer(NiRenderer* renderer)
{
    NiD3DShaderLibraryBase::SetRenderer(renderer);
    // A renderer of another type becomes null in the cast, and the cache is then left without one.
    if (NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(true))
        cache->SetRenderer(dynamic_cast<NiDX9Renderer*>(renderer));
}

// Searches for effect sources and for compiled effects, so both forms can be loaded from one
// directory.
void NiD3DXEffectShaderLib::LoadD3DXEffects(const char* directory, bool recurse)
{
    NiShaderFileScanner scanner;
    scanner.FindFiles(directory, ".FX", recurse);
    scanner.FindFiles(directory, ".FXO", recurse);
    LoadD3DXEffectFiles(scanner);
}

void NiD3DXEffectShaderLib::LoadD3DXEffectFiles(const NiShaderFileScanner& scanner)
{
    for (const std::string& path : scanner.GetFiles())
    {
        ShaderTrace("Attempting to load %s\n", path.c_str());
        if (NiD3DXEffectFile* file = LoadEffectFile(path.c_str()))
        {
            ShaderTrace("Loaded %s\n", path.c_str());
            InsertEffectFile(file);
        }
        else
        {
            ShaderTrace("Failed to load %s\n", path.c_str());
        }
    }
}

// Returns the cached file when its effect is valid, or when there is no renderer to make a better
// one with. Otherwise it creates the effect and puts it into the existing file object if there is
// one, so whoever holds that file sees the new effect.
NiD3DXEffectFile* NiD3DXEffectShaderLib::LoadEffectFile(const char* path)
{
    NiD3DXEffectFileCache* cache = NiD3DXEffectFileCache::GetInstance(true);
    if (!path || !*path)
        return nullptr;
    NiRefPtr<NiD3DXEffectFile> file = cache->Find(path);
    if (file && (file->IsEffectValid() || !cache->GetRenderer()))
        return file;
    IDirect3DDevice9* device = cache->GetDevice();
    ID3DXBaseEffect* effect = CreateEffectFromFile(device, path);
    if (!effect)
        return nullptr;
    if (!file)
    {
        file = new NiD3DXEffectFile(path);
        // Cached so that the next request for this path can find the file without compiling it
        // again.
        cache->Add(file);
    }
    // Without a device the object is an effect compiler, which can describe the effect but not
    // draw; the flag tells the file which kind it gets.
    file->SetEffect(effect, device != nullptr);
    // A description-only effect is of no use beyond what the file learnt from it.
    if (!file->IsEffectValid())
        file->ReleaseEffect();
    return file;
}

// Adds a file once, compared by pointer, and returns false for null or a file already held. If two
// files define the same shader name, the one inserted later answers for it.
bool NiD3DXEffectShaderLib::InsertEffectFile(NiD3DXEffectFile* file)
{
    if (!file)
        return false;
    for (const NiRefPtr<NiD3DXEffectFile>& held : m_kFiles)
        if (held == file)
        {
            ShaderTrace("File %s already in list??\n", file->GetName());
            return false;
        }
    m_kFiles.emplace_back(file);
    // Created with the first file and then shared, so it gathers the summaries of all files
    // inserted.
    if (!GetLibraryInfo())
        SetLibraryInfo(new NiShaderLibraryInfo);
    NiShaderLibraryInfo* info = GetLibraryInfo();
    for (const auto& entry : file->GetTechniqueSets())
    {
        NiShaderInfo* summary = entry.second->GetSummary(file->GetAttributeList());
        info->AddShader(summary);
        info->Include(*summary);
        // Keyed by shader name, as the file's sets are, so a request by that name finds its set.
        m_kShaderMap[entry.first] = file;
    }
    return true;
}

NiD3DXEffectFile* NiD3DXEffectShaderLib::FindEffectFile(const char* shaderName) const
{
    if (!shaderName)
        return nullptr;
    const auto found = m_kShaderMap.find(shaderName);
    return found == m_kShaderMap.end() ? nullptr : found->second;
}

// Returns an effect that the caller must release, or null after reporting why. The name, extension
// and existence are checked first, so those mistakes get their own messages rather than a compile
// error.
ID3DXBaseEffect* NiD3DXEffectShaderLib::CreateEffectFromFile(IDirect3DDevice9* device, const char* path)
{
    if (!path || !*path)
    {
        NiShaderRegistry::ReportError(1, false, "Missing D3D Effect file name\n");
        return nullptr;
    }
    if (!HasEffectExtension(path))
    {
        NiShaderRegistry::ReportError(1, false, "Invalid D3D Effect file %s\n", path);
        return nullptr;
    }
    if (!NiFileExists(path, 0))
    {
        NiShaderRegistry::ReportError(1, false, "Invalid or no D3D Effect directory\n");
        NiShaderRegistry::ReportError(1, false, "Failed to find D3D Effect file %s\n", path);
        return nullptr;
    }
    const std::uint32_t flags = NiD3DProgramCreator::GetExtraFlags();
    ID3DXBuffer* errors = nullptr;
    ID3DXBaseEffect* made = nullptr;
    HRESULT result;
    // A device gives a drawable ID3DXEffect, no device an ID3DXEffectCompiler. Both derive from
    // ID3DXBaseEffect, so callers handle them alike.
    if (device)
    {
        ID3DXEffect* effect = nullptr;
        result = D3DXCreateEffectFromFile(device, path, nullptr, nullptr, flags, nullptr, &effect, &errors);
        made = effect;
    }
    else
    {
        ID3DXEffectCompiler* compiler = nullptr;
        result = D3DXCreateEffectCompilerFromFile(path, nullptr, nullptr, flags, &compiler, &errors);
        made = compiler;
    }
    // Taken before the result is checked, because D3DX can also return warnings on success and the
    // buffer has to be released either way.
    const std::string text = TakeErrors(errors);
    if (FAILED(result) || !made)
    {
        if (made)
            made->Release();
        NiShaderRegistry::ReportError(1, false, "Failed to compile D3D Effect using Temp Device:\n %s\n", text.c_str());
        return nullptr;
    }
    return made;
}

// Passes the given renderer on to the base and the cache first, so an effect made during this
// request uses its device. An unknown or null name gives null.
NiShader* NiD3DXEffectShaderLib::GetShader(NiRenderer* renderer, const char* name, std::uint32_t implementation)
{
    SetRenderer(renderer);
    NiD3DXEffectFile* file = FindEffectFile(name);
    return file ? file->GetD3DShader(dynamic_cast<NiDX9Renderer*>(renderer), name, implementation) : nullptr;
}
