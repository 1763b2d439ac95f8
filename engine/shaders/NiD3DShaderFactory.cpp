/*
 * Keeps a registry of shaders by name and implementation number, finds missing ones through the
 * registered shader libraries, and attaches them to geometry. A request goes to the registry
 * first, then to each library in turn, and a library's answer is registered so that the next
 * request stops at the registry. Attaching then initializes the shader, lets it set up the
 * geometry, and only then hands it over. Libraries are held by counted reference, shaders by plain
 * pointer. The factory built last is the current one, and renderer binding and the global shader
 * constants go through it.
 */
#include "engine/shaders/NiD3DShaderFactory.h"

#include <cstdio>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiShaderLibCore.h"
#include "engine/shaders/NiD3DProgramCreator.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DShaderInterface.h"
#include "engine/shaders/NiD3DShaderLibraryBase.h"
#include "platform/win32/Win32.h"

// Null until a factory is built and again once the last has ended; the global constant functions
// then return false or null instead of failing hard.
NiD3DShaderFactory* NiD3DShaderFactory::ms_pkFactory = nullptr;

namespace
{
// Names unnamed shaders get, counted over the process.
std::uint32_t g_uiUnnamedShaders = 0;
} // namespace

// Remembers the factory that was current, so that the destructor can put it back.
NiD3DShaderFactory::NiD3DShaderFactory() : m_pkPrevious(ms_pkFactory)
{
    ms_pkFactory = this;
    SetRegistry(this);
}

NiD3DShaderFactory::~NiD3DShaderFactory()
{
    // The registry's own end would ask this half-gone object to empty itself.
    if (GetRegistry() == this)
        SetRegistry(nullptr);
    RemoveAllRegisteredShaders();
    RemoveAllShaderLibraries();
    m_kGlobals.clear();
    m_pkRenderer = nullptr;
    // A factory built later has already taken this place and must keep it, so only the current one
    // restores its predecessor.
    if (ms_pkFactory == this)
        ms_pkFactory = m_pkPrevious;
}

// Passing null unbinds: the program creator, the render passes and the current factory all get the
// null, while the program factory is left as it is. The state defaults are set before the factory
// passes the renderer on to its libraries.
void NiD3DShaderFactory::BindRenderer(NiDX9Renderer* renderer)
{
    NiD3DProgramCreator::SetRenderer(renderer);
    NiD3DRenderPass::SetD3DRenderer(renderer);
    if (renderer && renderer->GetRenderState())
        renderer->GetRenderState()->InitDefaults();
    if (ms_pkFactory)
        ms_pkFactory->SetRenderer(renderer);
    if (renderer)
        NiD3DProgramFactory::Create();
}

// --- shaders -----------------------------------------------------------------------------

NiShader* NiD3DShaderFactory::RetrieveShader(const char* name, std::uint32_t implementation, bool report)
{
    // This and the name check speak up even when report is false; that flag silences only the
    // message for a shader no library has.
    if (!m_pkRenderer)
    {
        win32::OutputDebugStringA("Attempting to RetrieveShader w/out a valid renderer!\n");
        return nullptr;
    }
    if (!name || !*name)
    {
        ReportError(1, false, "Attempting to RetrieveShader w/out a valid name!\n");
        return nullptr;
    }
    if (NiShader* known = FindRegisteredShader(name, implementation))
        return known;
    // Libraries are asked in the order of their names in the map, so when several know the shader,
    // the first by name supplies it.
    for (NiShaderLibCore* library = FirstShaderLibrary(); library; library = NextShaderLibrary())
    {
        NiShader* shader = library->GetShader(m_pkRenderer, name, implementation);
        if (!shader)
            continue;
        // The walk ends early here, so its cursor is dropped rather than left pointing at the next
        // library.
        m_kLibraryCursor.reset();
        // The key takes the implementation that was asked for, not the one the shader reports, so
        // that the same request finds it again.
        InsertShader(shader, implementation);
        if (auto* d3dShader = dynamic_cast<NiD3DShaderInterface*>(shader))
        {
            m_pkRenderer->RegisterShader(d3dShader);
            d3dShader->SetD3DRenderer(m_pkRenderer);
        }
        return shader;
    }
    if (report)
        ReportError(1, false, "Failed to find shader %s, Implementation %d\n", name,
                    static_cast<int>(implementation));
    return nullptr;
}

NiShader* NiD3DShaderFactory::FindRegisteredShader(const char* name, std::uint32_t implementation)
{
    if (!name)
        return nullptr;
    const auto found = m_kShaders.find(ShaderKey(name, implementation));
    return found == m_kShaders.end() ? nullptr : found->second;
}

bool NiD3DShaderFactory::ApplyShaderToGeometry(NiGeometry* geometry, NiShader* shader)
{
    if (!geometry || !shader)
        return false;
    if (!shader->GetName())
    {
        char name[32];
        // The first unnamed shader becomes "NiD3DShader0". The longest result is 11 letters, 10
        // digits and the terminator, 22 bytes, which fits the buffer.
        std::snprintf(name, sizeof name, "NiD3DShader%u", g_uiUnnamedShaders++);
        shader->SetName(name);
    }
    std::uint32_t implementation = shader->GetImplementation();
    // This asks the libraries too. If one of them supplies a different shader under the same name
    // and implementation, that one gets registered and the caller's is refused below.
    NiShader* known = RetrieveShader(shader->GetName(), implementation, false);
    if (!known)
    {
        auto* d3dShader = dynamic_cast<NiD3DShaderInterface*>(shader);
        if (m_pkRenderer && d3dShader)
            m_pkRenderer->RegisterShader(d3dShader);
        // 0xFFFFFFFF stands for the best implementation: it becomes part of the registry key, and
        // ApplyRegisteredShader turns it into SetBestImplementation(true).
        if (d3dShader && d3dShader->GetBestImplementation())
            implementation = 0xFFFFFFFFu;
        // The entry stays even if a later step fails, for example when there is no renderer.
        InsertShader(shader, implementation);
    }
    else if (known != shader)
    {
        // A name and implementation name one shader.
        return false;
    }
    // Registered under its name and implementation now: no second search by name. Without a
    // renderer or with an empty name the search fails, and reports so.
    if (!m_pkRenderer || !*shader->GetName())
        return ApplyShaderByNameToGeometry(geometry, shader->GetName(), implementation);
    return ApplyRegisteredShader(geometry, shader, implementation);
}

bool NiD3DShaderFactory::ApplyShaderByNameToGeometry(NiGeometry* geometry, const char* name,
                                                     std::uint32_t implementation)
{
    if (!geometry)
        return false;
    // The registry does not own the shader, so a counted reference keeps it alive until the
    // geometry holds its own or the attempt has failed.
    const NiRefPtr<NiShader> shader = RetrieveShader(name, implementation, true);
    if (!shader)
    {
        // A second message after the one RetrieveShader gave, this time under code 0x100.
        ReportError(0x100, false, "Cannot find shader %s, Implementation %d\n", name ? name : "",
                    static_cast<int>(implementation));
        return false;
    }
    return ApplyRegisteredShader(geometry, shader, implementation);
}

bool NiD3DShaderFactory::ApplyRegisteredShader(NiGeometry* geometry, NiShader* shaderIn, std::uint32_t implementation)
{
    const NiRefPtr<NiShader> shader = shaderIn;
    auto* d3dShader = dynamic_cast<NiD3DShaderInterface*>(shader.Get());
    // Must come before Initialize, so that the choice is already made when the shader sets itself
    // up.
    if (d3dShader && implementation == 0xFFFFFFFFu)
        d3dShader->SetBestImplementation(true);
    // A shader without the Direct3D interface fails here as well and is reported as a failed
    // Initialize.
    if (!d3dShader || !d3dShader->Initialize(m_pkRenderer))
    {
        ReportError(1, false, "Initialize on %s failed\n", shader->GetName());
        return false;
    }
    if (!shader->SetupGeometry(geometry))
    {
        ReportError(1, false, "SetupGeometry on %s failed\n", shader->GetName());
        return false;
    }
    // Reached only after both steps succeeded, so on failure the geometry keeps the shader it had.
    geometry->SetShader(shader);
    return true;
}

bool NiD3DShaderFactory::DetachShaderFromGeometry(NiGeometry* geometry)
{
    if (!geometry)
        return false;
    geometry->SetShader(nullptr);
    return true;
}

void NiD3DShaderFactory::InsertShader(NiShader* shader, std::uint32_t implementation)
{
    // An entry already under this key is replaced without notice. A shader without a name is not
    // registered at all.
    if (shader && shader->GetName())
        m_kShaders[ShaderKey(shader->GetName(), implementation)] = shader;
}

void NiD3DShaderFactory::RemoveShader(const char* name, std::uint32_t implementation)
{
    if (name)
        m_kShaders.erase(ShaderKey(name, implementation));
}

void NiD3DShaderFactory::RemoveAllRegisteredShaders()
{
    m_kShaders.clear();
}

// Searches by pointer because one shader can stand under several keys, such as its own
// implementation number and 0xFFFFFFFF. As the registry holds plain pointers, a shader has to be
// taken out before it is destroyed, or later searches would return a dead one.
void NiD3DShaderFactory::ForgetShader(const NiShader* shader)
{
    std::erase_if(m_kShaders, [shader](const auto& entry) { return entry.second == shader; });
}

// --- libraries -----------------------------------------------------------------------------

void NiD3DShaderFactory::AddShaderLibrary(NiShaderLibCore* library)
{
    // A library of the same name is replaced, and the map's reference to the old one is released.
    if (library && library->GetName())
        m_kLibraries[library->GetName()] = library;
}

NiShaderLibCore* NiD3DShaderFactory::FindShaderLibrary(const char* name)
{
    if (!name)
        return nullptr;
    const auto found = m_kLibraries.find(name);
    return found == m_kLibraries.end() ? nullptr : found->second.Get();
}

void NiD3DShaderFactory::RemoveShaderLibrary(const char* name)
{
    if (!name)
        return;
    const auto found = m_kLibraries.find(name);
    // The map's reference must be the only one: a shader may still use the library.
    if (found != m_kLibraries.end() && found->second->GetRefCount() == 1)
        m_kLibraries.erase(found);
}

void NiD3DShaderFactory::RemoveAllShaderLibraries()
{
    m_kLibraries.clear();
    m_kLibraryCursor.reset();
}

// The factory has a single cursor, so starting a walk abandons any other in progress;
// RetrieveShader does this too whenever it has to search the libraries.
NiShaderLibCore* NiD3DShaderFactory::FirstShaderLibrary()
{
    m_kLibraryCursor.reset();
    if (m_kLibraries.empty())
        return nullptr;
    m_kLibraryCursor = m_kLibraries.begin()->first;
    return NextShaderLibrary();
}

NiShaderLibCore* NiD3DShaderFactory::NextShaderLibrary()
{
    if (!m_kLibraryCursor)
        return nullptr;
    // By name, so that a library removed during the walk does not break it.
    const auto at = m_kLibraries.lower_bound(*m_kLibraryCursor);
    if (at == m_kLibraries.end())
    {
        m_kLibraryCursor.reset();
        return nullptr;
    }
    const auto next = std::next(at);
    // The last name plus a zero character sorts directly after that name. With libraries "A" and
    // "B", the cursor goes "A", "B", then "B\0"; the next call finds nothing at or after it,
    // clears the cursor and returns null.
    if (next == m_kLibraries.end())
        m_kLibraryCursor = at->first + '\0';
    else
        m_kLibraryCursor = next->first;
    return at->second.Get();
}

// --- program directories -----------------------------------------------------------------------

const char* NiD3DShaderFactory::FirstProgramDirectory(void*& position)
{
    const NiD3DProgramFactory* programs = NiD3DProgramFactory::GetInstance();
    return programs ? programs->FirstProgramDirectory(position) : nullptr;
}

const char* NiD3DShaderFactory::NextProgramDirectory(void*& position)
{
    const NiD3DProgramFactory* programs = NiD3DProgramFactory::GetInstance();
    return programs ? programs->NextProgramDirectory(position) : nullptr;
}

// Without a program factory the directory is dropped silently, so a renderer has to be bound
// first: BindRenderer creates that factory.
void NiD3DShaderFactory::AddProgramDirectory(const char* directory)
{
    if (NiD3DProgramFactory* programs = NiD3DProgramFactory::GetInstance())
        programs->AddProgramDirectory(directory);
}

void NiD3DShaderFactory::RemoveProgramDirectory(const char* directory)
{
    if (NiD3DProgramFactory* programs = NiD3DProgramFactory::GetInstance())
        programs->RemoveProgramDirectory(directory);
}

void NiD3DShaderFactory::RemoveAllProgramDirectories()
{
    if (NiD3DProgramFactory* programs = NiD3DProgramFactory::GetInstance())
        programs->RemoveAllProgramDirectories();
}

// --- the renderer ----------------------------------------------------------------------------

void NiD3DShaderFactory::SetRenderer(NiDX9Renderer* renderer)
{
    // Setting the same renderer again does not reach the libraries, so one added since the last
    // change is not given it here.
    if (renderer == m_pkRenderer)
        return;
    m_pkRenderer = renderer;
    for (auto& [name, library] : m_kLibraries)
        if (auto* d3dLibrary = dynamic_cast<NiD3DShaderLibraryBase*>(library.Get()))
            d3dLibrary->SetRenderer(renderer);
}

void NiD3DShaderFactory::PurgeShaderRendererData()
{
    if (m_pkRenderer)
        m_pkRenderer->ReleaseAllShaders();
}

// Brings back registered Direct3D shaders that report themselves uninitialized; those still
// initialized are left alone. The loop walks the registry itself, so RecreateDeviceObjects must
// not remove the entry being visited.
void NiD3DShaderFactory::RestoreShaders()
{
    if (!m_pkRenderer)
        return;
    for (auto& [key, shader] : m_kShaders)
    {
        auto* d3dShader = dynamic_cast<NiD3DShaderInterface*>(shader);
        if (!d3dShader || d3dShader->IsInitialized())
            continue;
        // The renderer is set first so that the shader has it when it recreates its device
        // objects.
        d3dShader->SetD3DRenderer(m_pkRenderer);
        d3dShader->RecreateDeviceObjects();
        m_pkRenderer->RegisterShader(d3dShader);
    }
}

// --- global shader constants -----------------------------------------------------------------

bool NiD3DShaderFactory::AddGlobalShaderConstant(const char* name, std::uint32_t type, std::uint32_t size,
                                                 const void* data)
{
    if (!ms_pkFactory || !name)
        return false;
    if (NiGlobalShaderConstant* existing = FindGlobalShaderConstant(name))
    {
        // A repeated add must agree on the type. Its size and data are ignored: the first value
        // stays, and only the registration count goes up.
        if (existing->GetType() != type)
            return false;
        existing->AddRegistration();
        return true;
    }
    ms_pkFactory->m_kGlobals[name] = new NiGlobalShaderConstant(name, type, size, data);
    return true;
}

bool NiD3DShaderFactory::DropGlobalShaderConstant(const char* name)
{
    if (!ms_pkFactory || !name)
        return false;
    auto found = ms_pkFactory->m_kGlobals.find(name);
    if (found == ms_pkFactory->m_kGlobals.end())
        return false;
    // The constant goes only when its last registration is dropped, so other users of the name
    // keep it until then.
    if (found->second->DropRegistration() == 0)
        ms_pkFactory->m_kGlobals.erase(found);
    return true;
}

NiGlobalShaderConstant* NiD3DShaderFactory::FindGlobalShaderConstant(const char* name)
{
    if (!ms_pkFactory || !name)
        return nullptr;
    auto found = ms_pkFactory->m_kGlobals.find(name);
    if (found == ms_pkFactory->m_kGlobals.end())
        return nullptr;
    return found->second;
}

// For an unknown name, size and data are left untouched, so the result must be checked before they
// are read.
bool NiD3DShaderFactory::QueryGlobalShaderConstant(const char* name, std::uint32_t& size, const void*& data)
{
    const NiGlobalShaderConstant* constant = FindGlobalShaderConstant(name);
    if (!constant)
        return false;
    size = constant->GetDataSize();
    data = constant->GetData();
    return true;
}

// Changes only a constant that was added before; it never creates one. Size and data go to the
// constant without a comparison with its type here.
bool NiD3DShaderFactory::SetGlobalShaderConstant(const char* name, std::uint32_t size, const void* data)
{
    NiGlobalShaderConstant* constant = FindGlobalShaderConstant(name);
    if (!constant)
        return false;
    constant->SetData(size, data);
    return true;
}
