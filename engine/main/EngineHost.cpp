/*
 * Gives the answers used when no host is installed: each request is reported as an error and
 * yields nothing.
 */
#include "engine/main/EngineHost.h"

#include "engine/main/NiShaderRegistry.h"

bool EngineHost::CreateShaderLibrary(const char*, NiRenderer*, std::int32_t, const char* const*, bool,
                                     NiShaderLibCore*& library)
{
    // Cleared first, so the caller does not keep an old pointer after the failure.
    library = nullptr;
    NiShaderRegistry::ReportError(1, false, "LoadAndRegisterShaderLibrary: No valid ClassCreate call\n");
    return false;
}

std::uint32_t EngineHost::RunShaderParser(const char*, NiRenderer*, const char*, bool)
{
    NiShaderRegistry::ReportError(1, false, "LoadAndRegisterShaderLibrary: No valid RunParser call\n");
    return 0;
}
