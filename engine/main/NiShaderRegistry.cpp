/*
 * Routes the static shader calls to the one registry installed through SetRegistry. Until there is
 * one, they do nothing and return false or 0. The registry methods defined here store nothing:
 * lookups find nothing, and calls on a geometry report success. Error reports, library loading and
 * shader parsing are passed to EngineHost, but they too require an installed registry.
 */
#include "engine/main/NiShaderRegistry.h"

#include <cstdarg>
#include <cstdio>

#include "engine/main/EngineHost.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShaderLibCore.h"

namespace
{
NiShaderRegistry* g_shaderRegistry = nullptr;
} // namespace

NiShaderRegistry::~NiShaderRegistry()
{
    if (g_shaderRegistry)
    {
        g_shaderRegistry->RemoveAllRegisteredShaders();
        g_shaderRegistry->RemoveAllShaderLibraries();
    }
    // Never leave the process pointing at a registry that is gone.
    if (g_shaderRegistry == this)
        g_shaderRegistry = nullptr;
}

NiShader* NiShaderRegistry::RetrieveShader(const char*, std::uint32_t, bool)
{
    return nullptr;
}

NiShader* NiShaderRegistry::FindRegisteredShader(const char*, std::uint32_t)
{
    return nullptr;
}

// Reports success without touching the geometry, so true from ApplyShader does not by itself mean
// that a shader was attached.
bool NiShaderRegistry::ApplyShaderToGeometry(NiGeometry*, NiShader*)
{
    return true;
}

bool NiShaderRegistry::ApplyShaderByNameToGeometry(NiGeometry*, const char*, std::uint32_t)
{
    return true;
}

bool NiShaderRegistry::DetachShaderFromGeometry(NiGeometry*)
{
    return true;
}

void NiShaderRegistry::InsertShader(NiShader*, std::uint32_t) {}

void NiShaderRegistry::RemoveShader(const char*, std::uint32_t) {}

void NiShaderRegistry::RemoveAllRegisteredShaders() {}

void NiShaderRegistry::AddShaderLibrary(NiShaderLibCore*) {}

NiShaderLibCore* NiShaderRegistry::FindShaderLibrary(const char*)
{
    return nullptr;
}

void NiShaderRegistry::RemoveShaderLibrary(const char*) {}

void NiShaderRegistry::RemoveAllShaderLibraries() {}

// Null ends the walk through the libraries, so here it is over before it begins.
NiShaderLibCore* NiShaderRegistry::FirstShaderLibrary()
{
    return nullptr;
}

NiShaderLibCore* NiShaderRegistry::NextShaderLibrary()
{
    return nullptr;
}

NiShaderRegistry* NiShaderRegistry::GetRegistry()
{
    return g_shaderRegistry;
}

// Just stores the pointer: the registry installed before is neither emptied nor deleted, and null
// uninstalls.
void NiShaderRegistry::SetRegistry(NiShaderRegistry* registry)
{
    g_shaderRegistry = registry;
}

bool NiShaderRegistry::ApplyShader(NiGeometry* geometry, NiShader* shader)
{
    if (!g_shaderRegistry || !geometry || !shader)
        return false;
    return g_shaderRegistry->ApplyShaderToGeometry(geometry, shader);
}

bool NiShaderRegistry::ApplyShaderByName(NiGeometry* geometry, const char* name, std::uint32_t implementation)
{
    // The name is not checked here, unlike the geometry, so a null one reaches the registry.
    if (!g_shaderRegistry || !geometry)
        return false;
    return g_shaderRegistry->ApplyShaderByNameToGeometry(geometry, name, implementation);
}

bool NiShaderRegistry::DetachShader(NiGeometry* geometry)
{
    if (!g_shaderRegistry || !geometry)
        return false;
    return g_shaderRegistry->DetachShaderFromGeometry(geometry);
}

void NiShaderRegistry::RemoveAllShaders()
{
    if (g_shaderRegistry)
        g_shaderRegistry->RemoveAllRegisteredShaders();
}

int NiShaderRegistry::ReportError(std::uint32_t errorCode, bool recoverable, const char* format, ...)
{
    // Without a registry the error is dropped before any formatting, and the host never hears of
    // it.
    if (!g_shaderRegistry)
        return 0;
    char message[2048];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 2047 characters is cut off; vsnprintf keeps the last byte for the terminator.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    return EngineHost::Get()->ReportShaderError(message, errorCode, recoverable);
}

bool NiShaderRegistry::LoadAndRegisterShaderLibrary(const char* libraryName, std::int32_t directoryCount,
                                                    const char* const* directories, bool recurse)
{
    if (!g_shaderRegistry)
        return false;
    // Starts as null so that a host which reports success without handing over a library can be
    // told apart below.
    NiShaderLibCore* library = nullptr;
    const bool made = EngineHost::Get()->CreateShaderLibrary(libraryName, NiRenderer::GetRenderer(),
                                                             directoryCount, directories, recurse, library);
    if (made && library)
    {
        // The registry keeps the library alive if it wants it.
        const NiRefPtr<NiShaderLibCore> keep(library);
        g_shaderRegistry->AddShaderLibrary(library);
    }
    // This is the host's answer, not proof of registration: it is also true when the host
    // succeeded but gave no library to add.
    return made;
}

std::uint32_t NiShaderRegistry::RunShaderParser(const char* parserLibraryName, const char* directory,
                                                bool recurse)
{
    if (!g_shaderRegistry)
        return 0;
    // The current renderer is passed on without a null check, as in LoadAndRegisterShaderLibrary.
    return EngineHost::Get()->RunShaderParser(parserLibraryName, NiRenderer::GetRenderer(), directory,
                                              recurse);
}
