#include "engine/shaders/NiD3DXEffectShaderLib.h"

#include <cstring>
#include <string>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSystem.h"
#include "engine/shaders/NiD3DProgramCreator.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiShaderFileScanner.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
bool s_bStarted = false;
bool s_bRegistered = false;

void Startup()
{
    s_bStarted = true;
}

void Shutdown()
{
    s_bStarted = false;
}

bool HasEffectExtension(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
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
    if (library->m_uiEffectCount == 0)
    {
        delete library;
        library = nullptr;
        return false;
    }
    return true;
}

NiD3DXEffectShaderLib::NiD3DXEffectShaderLib(NiRenderer* renderer) : NiD3DShaderLibraryBase("NiD3DXEffectShaderLib")
{
    SetRenderer(renderer);
}

NiD3DXEffectShaderLib::~NiD3DXEffectShaderLib() = default;

void NiD3DXEffectShaderLib::LoadD3DXEffects(const char* directory, bool recurse)
{
    NiShaderFileScanner scanner;
    scanner.FindFiles(directory, ".FX", recurse);
    scanner.FindFiles(directory, ".FXO", recurse);
    LoadD3DXEffectFiles(scanner);
}

void NiD3DXEffectShaderLib::LoadD3DXEffectFiles(const NiShaderFileScanner& scanner)
{
    auto* renderer = dynamic_cast<NiDX9Renderer*>(GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    for (const std::string& path : scanner.GetFiles())
    {
        ShaderTrace("Attempting to load %s\n", path.c_str());
        // Describing and binding an effect needs the effect runtime, which this platform
        // lacks: even a file that compiled is not held.
        if (ID3DXBaseEffect* effect = CreateEffectFromFile(device, path.c_str()))
            effect->Release();
        ShaderTrace("Failed to load %s\n", path.c_str());
    }
}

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

NiShader* NiD3DXEffectShaderLib::GetShader(NiRenderer* renderer, const char*, std::uint32_t)
{
    SetRenderer(renderer);
    // No effect file is held: no name is known.
    return nullptr;
}
