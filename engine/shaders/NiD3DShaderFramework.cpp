/*
 * Starts and stops the Direct3D shader framework through a pair of hooks handed to the library
 * registry. Startup fills one process-wide state with a shader factory and three program creators;
 * Shutdown empties it again. The started flag guards both, so repeated calls do nothing, and a
 * start after a shutdown builds everything anew.
 */
#include "engine/shaders/NiD3DShaderFramework.h"

#include <atomic>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DAssemblyProgramCreator.h"
#include "engine/shaders/NiD3DCompiledProgramCreator.h"
#include "engine/shaders/NiD3DHLSLProgramCreator.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DShaderFactory.h"

namespace
{
struct FrameworkState
{
    bool started = false;
    NiRefPtr<NiD3DShaderFactory> factory;
    // Owned here: the program factory is only given these pointers, and Shutdown deletes them.
    NiD3DProgramCreator* creators[3] = {};
};

// Never destroyed: an owner made before the first start may shut the framework down from
// its own destructor at exit, after a destroyed state would have gone.
FrameworkState& State()
{
    static FrameworkState& s_state = *new FrameworkState;
    return s_state;
}

std::atomic<bool> g_registered{false};
} // namespace

void NiD3DShaderFramework::RegisterLibrary()
{
    // The exchange hands the old value to exactly one caller as false, so the hooks are added once
    // even when threads race.
    if (!g_registered.exchange(true))
        NiLibraryRegistry::AddLibraryHooks(&NiD3DShaderFramework::Startup, &NiD3DShaderFramework::Shutdown);
}

void NiD3DShaderFramework::Startup()
{
    FrameworkState& state = State();
    if (state.started)
        return;
    state.started = true;
    for (const D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
    // If a factory already exists, state.factory stays null and Shutdown leaves that other factory
    // alone.
    if (!NiD3DShaderFactory::GetFactory())
        state.factory = new NiD3DShaderFactory;
    auto* assembly = new NiD3DAssemblyProgramCreator;
    auto* compiled = new NiD3DCompiledProgramCreator;
    auto* hlsl = new NiD3DHLSLProgramCreator;
    state.creators[0] = assembly;
    state.creators[1] = compiled;
    state.creators[2] = hlsl;
    // Our program files are GLSL texts, made by the assembly path.
    for (const char* extension : {"vsh", "psh", "glsl"})
        NiD3DProgramFactory::RegisterCreator(extension, assembly);
    for (const char* extension : {"vso", "pso"})
        NiD3DProgramFactory::RegisterCreator(extension, compiled);
    NiD3DProgramFactory::RegisterCreator("hlsl", hlsl);
}

void NiD3DShaderFramework::Shutdown()
{
    FrameworkState& state = State();
    if (!state.started)
        return;
    for (NiD3DProgramCreator*& creator : state.creators)
    {
        // Unregistering comes before the delete, so that no extension still leads to a destroyed
        // creator.
        NiD3DProgramFactory::UnregisterCreator(creator);
        delete creator;
        creator = nullptr;
    }
    NiD3DProgramCreator::SetRenderer(nullptr);
    NiD3DRenderPass::SetD3DRenderer(nullptr);
    NiD3DRenderPass::FreePools();
    NiD3DProgramFactory::Destroy();
    NiD3DProgramFactory::UnregisterAllCreators();
    // Drops only the reference taken in Startup; the factory lives on if something else holds one.
    state.factory = nullptr;
    state.started = false;
    NiDX9Renderer::LibraryShutdown();
}

bool NiD3DShaderFramework::IsStarted()
{
    return State().started;
}
