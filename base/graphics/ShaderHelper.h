#pragma once
// Registers the shader libraries and parses the shader folders; keeps the shaders'
// device objects across device resets.
#include <cstdint>

#include "base/utils/Types.h"

class NiRenderer;
class NiShaderLibCore;

class ShaderHelper
{
public:
    // The folders become program folders; the parsers run over them and the libraries
    // are loaded from them. Start-up goes on whatever loads.
    bool SetupShaderSystem(const STDvector<String>& folders);
    // The parsers over the folders ahead of the set-up, on any thread while nothing else
    // uses the registry's parsers: the set-up of the same folders then leaves them out.
    void ParseAhead(const STDvector<String>& folders);
    void ReleaseDeviceObjects() {}
    void RestoreDeviceObjects() {}

    // The engine host's answers (GraphicsEngineHost): libraries and parsers are chosen by name.
    static bool CreateLibrary(const char* libraryName, NiRenderer* renderer, std::int32_t directoryCount,
                              const char* const* directories, bool recurse, NiShaderLibCore*& library);
    static std::uint32_t CreateParser(const char* parserLibraryName, NiRenderer* renderer, const char* directory,
                                      bool recurse);
    // The engine host's error report: each report becomes one error-log record with its
    // code; the answer is always 0.
    static int ReportError(const char* message, std::uint32_t errorCode, bool recoverable);

private:
    void AddProgramDirectories(const STDvector<String>& folders);
    void RunParsers(const STDvector<String>& folders);
    void RegisterLibraries(const STDvector<String>& folders);

    STDvector<String> m_parsedAhead;
};
