#pragma once
// The engine's host as the graphics library answers it: the shader helper's libraries and
// parsers, chosen by name, and its error report, one log record per report. The
// application installs it at start-up; the tools that load shaders install it too.
#include "engine/main/EngineHost.h"

class GraphicsEngineHost : public EngineHost
{
public:
    bool CreateShaderLibrary(const char* libraryName, NiRenderer* renderer, std::int32_t directoryCount,
                             const char* const* directories, bool recurse,
                             NiShaderLibCore*& library) override;
    std::uint32_t RunShaderParser(const char* parserLibraryName, NiRenderer* renderer, const char* directory,
                                  bool recurse) override;
    int ReportShaderError(const char* message, std::uint32_t errorCode, bool recoverable) override;
};
