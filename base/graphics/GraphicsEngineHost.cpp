/*
 * Passes the engine's three shader requests on to ShaderHelper with arguments and results
 * unchanged, and keeps no state of its own.
 */
#include "base/graphics/GraphicsEngineHost.h"

#include "base/graphics/ShaderHelper.h"

bool GraphicsEngineHost::CreateShaderLibrary(const char* libraryName, NiRenderer* renderer,
                                             std::int32_t directoryCount, const char* const* directories,
                                             bool recurse, NiShaderLibCore*& library)
{
    // The library comes back through the reference parameter, the outcome through the return
    // value.
    return ShaderHelper::CreateLibrary(libraryName, renderer, directoryCount, directories, recurse, library);
}

std::uint32_t GraphicsEngineHost::RunShaderParser(const char* parserLibraryName, NiRenderer* renderer,
                                                  const char* directory, bool recurse)
{
    return ShaderHelper::CreateParser(parserLibraryName, renderer, directory, recurse);
}

// The returned number is the helper's own answer, handed back to the engine as it is.
int GraphicsEngineHost::ReportShaderError(const char* message, std::uint32_t errorCode, bool recoverable)
{
    return ShaderHelper::ReportError(message, errorCode, recoverable);
}
