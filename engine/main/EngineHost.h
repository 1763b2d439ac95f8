#pragma once
// What the engine's shader registry needs of the rooms above it: the shader libraries and
// text parsers, chosen by name, and the report that every shader-system message goes
// through. The application installs its host at start-up; tools and tests install their own.
//
// The defaults are the engine alone: no library is made and no parser runs (each reported
// as a missing maker), and reports go nowhere (answer 0).
#include <cstdint>

#include "engine/main/HostDoor.h"

class NiRenderer;
class NiShaderLibCore;

class EngineHost : public HostDoor<EngineHost>
{
public:
    virtual ~EngineHost() = default;

    // Makes the named library for the renderer over the directories; false when none.
    virtual bool CreateShaderLibrary(const char* libraryName, NiRenderer* renderer,
                                     std::int32_t directoryCount, const char* const* directories,
                                     bool recurse, NiShaderLibCore*& library);
    // The number of shaders the named parser parsed from the directory.
    virtual std::uint32_t RunShaderParser(const char* parserLibraryName, NiRenderer* renderer,
                                          const char* directory, bool recurse);
    // One formatted shader-system message; the answer goes back to the reporter.
    virtual int ReportShaderError(const char* /*message*/, std::uint32_t /*errorCode*/, bool /*recoverable*/)
    {
        return 0;
    }
};
