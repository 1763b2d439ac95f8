#pragma once
// The renderer-independent face of the shader factory. One registry is current in the
// process (the renderer's shader framework installs its factory, which derives from this
// class); geometry, the game and the shader libraries reach it through the static
// functions, which do nothing (false, 0 or null) while there is none. The registry holds
// three application callbacks: the library maker, the text-shader parser runner and the
// error report that every shader-system message goes through (ReportError).
//
// The factory's own operations are the virtual ones; the static functions of the same
// meaning check their arguments and forward to the current registry.
#include <cstdint>

#include "engine/main/NiRefObject.h"

class NiGeometry;
class NiShader;
class NiShaderLibCore;

class NiShaderRegistry : public NiRefObject
{
public:
    NiShaderRegistry() = default;
    // Empties the current registry's shaders and libraries while one is set.
    ~NiShaderRegistry() override;
    NiShaderRegistry(const NiShaderRegistry&) = delete;
    NiShaderRegistry& operator=(const NiShaderRegistry&) = delete;

    // --- the factory's operations (the base finds nothing and accepts everything) ---------
    virtual NiShader* RetrieveShader(const char* name, std::uint32_t implementation, bool report);
    virtual NiShader* FindRegisteredShader(const char* name, std::uint32_t implementation);
    virtual bool ApplyShaderToGeometry(NiGeometry* geometry, NiShader* shader);
    virtual bool ApplyShaderByNameToGeometry(NiGeometry* geometry, const char* name,
                                             std::uint32_t implementation);
    virtual bool DetachShaderFromGeometry(NiGeometry* geometry);
    virtual void InsertShader(NiShader* shader, std::uint32_t implementation);
    virtual void RemoveShader(const char* name, std::uint32_t implementation);
    virtual void RemoveAllRegisteredShaders();
    virtual void AddShaderLibrary(NiShaderLibCore* library);
    virtual NiShaderLibCore* FindShaderLibrary(const char* name);
    virtual void RemoveShaderLibrary(const char* name);
    virtual void RemoveAllShaderLibraries();
    virtual NiShaderLibCore* FirstShaderLibrary();
    virtual NiShaderLibCore* NextShaderLibrary();
    // Shader versions, the renderer tag and the shader-program directories: each
    // renderer's factory answers them.
    virtual std::uint32_t PixelShaderMinorVersion(std::uint32_t version) const = 0;
    virtual std::uint32_t PixelShaderMajorVersion(std::uint32_t version) const = 0;
    virtual std::uint32_t MakePixelShaderVersion(std::uint32_t major, std::uint32_t minor) const = 0;
    virtual std::uint32_t VertexShaderMinorVersion(std::uint32_t version) const = 0;
    virtual std::uint32_t VertexShaderMajorVersion(std::uint32_t version) const = 0;
    virtual std::uint32_t MakeVertexShaderVersion(std::uint32_t major, std::uint32_t minor) const = 0;
    virtual const char* RendererTag() const = 0;
    virtual const char* FirstProgramDirectory(void*& position) = 0;
    virtual const char* NextProgramDirectory(void*& position) = 0;
    virtual void AddProgramDirectory(const char* directory) = 0;
    virtual void RemoveProgramDirectory(const char* directory) = 0;
    virtual void RemoveAllProgramDirectories() = 0;

    // --- the process-wide registry ----------------------------------------------------------
    // Not counted: the framework that makes the factory installs and clears it.
    static NiShaderRegistry* GetRegistry();
    static void SetRegistry(NiShaderRegistry* registry);

    // False for a null geometry or shader.
    static bool ApplyShader(NiGeometry* geometry, NiShader* shader);
    static bool ApplyShaderByName(NiGeometry* geometry, const char* name, std::uint32_t implementation);
    static bool DetachShader(NiGeometry* geometry);
    static void RemoveAllShaders();
    // printf-formats the message (at most 2047 characters; longer ones are cut) and hands
    // it to the engine host's report; its answer, or 0 without registry.
    static int ReportError(std::uint32_t errorCode, bool recoverable, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // Makes a library through the engine host for the current renderer and adds it; the
    // host's answer.
    static bool LoadAndRegisterShaderLibrary(const char* libraryName, std::int32_t directoryCount,
                                             const char* const* directories, bool recurse);
    // The number of shaders the host's parser parsed for the current renderer.
    static std::uint32_t RunShaderParser(const char* parserLibraryName, const char* directory, bool recurse);
};
