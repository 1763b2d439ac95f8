#pragma once
// The process-wide shader factory of the Direct3D renderer, behind the shader registry:
// it keeps every shader handed out by (name, implementation), asks the shader libraries
// for those it does not know, binds shaders to geometry, fronts the program directories
// and holds the global shader constants the game and the libraries share.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiGlobalShaderConstant.h"

class NiDX9Renderer;

class NiD3DShaderFactory : public NiShaderRegistry
{
public:
    // The newest factory becomes the process-wide one and the current registry; when it
    // goes the one before it is the factory again, and there is no registry.
    NiD3DShaderFactory();
    ~NiD3DShaderFactory() override;

    static NiD3DShaderFactory* GetFactory() { return ms_pkFactory; }

    // Binds the shader framework to the renderer once its device exists: the creators'
    // binding, the render-state defaults, the factory's renderer, the program factory.
    static void BindRenderer(NiDX9Renderer* renderer);

    // --- shaders -------------------------------------------------------------------------
    // Null without renderer or name; a miss is reported when asked.
    NiShader* RetrieveShader(const char* name, std::uint32_t implementation, bool report) override;
    NiShader* FindRegisteredShader(const char* name, std::uint32_t implementation) override;
    // An unnamed shader is named "NiD3DShader<n>"; a second object under a name and
    // implementation already in use is refused.
    bool ApplyShaderToGeometry(NiGeometry* geometry, NiShader* shader) override;
    bool ApplyShaderByNameToGeometry(NiGeometry* geometry, const char* name, std::uint32_t implementation) override;
    bool DetachShaderFromGeometry(NiGeometry* geometry) override;
    // Not counted: a shader leaves the map when it is destroyed.
    void InsertShader(NiShader* shader, std::uint32_t implementation) override;
    void RemoveShader(const char* name, std::uint32_t implementation) override;
    void RemoveAllRegisteredShaders() override;
    // Takes the shader out under every key it is kept under (a shader being destroyed).
    void ForgetShader(const NiShader* shader);

    // --- libraries (counted, by name, walked in name order) -------------------------------
    void AddShaderLibrary(NiShaderLibCore* library) override;
    NiShaderLibCore* FindShaderLibrary(const char* name) override;
    // Only a library nothing else holds goes.
    void RemoveShaderLibrary(const char* name) override;
    void RemoveAllShaderLibraries() override;
    NiShaderLibCore* FirstShaderLibrary() override;
    NiShaderLibCore* NextShaderLibrary() override;

    // --- versions, tag, program directories ---------------------------------------------
    std::uint32_t PixelShaderMinorVersion(std::uint32_t version) const override { return version & 0xFF; }
    std::uint32_t PixelShaderMajorVersion(std::uint32_t version) const override { return (version >> 8) & 0xFF; }
    std::uint32_t MakePixelShaderVersion(std::uint32_t major, std::uint32_t minor) const override
    {
        return 0xFFFF0000u | (major << 8) | minor;
    }
    std::uint32_t VertexShaderMinorVersion(std::uint32_t version) const override { return version & 0xFF; }
    std::uint32_t VertexShaderMajorVersion(std::uint32_t version) const override { return (version >> 8) & 0xFF; }
    std::uint32_t MakeVertexShaderVersion(std::uint32_t major, std::uint32_t minor) const override
    {
        return 0xFFFE0000u | (major << 8) | minor;
    }
    const char* RendererTag() const override { return "DX9"; }
    const char* FirstProgramDirectory(void*& position) override;
    const char* NextProgramDirectory(void*& position) override;
    void AddProgramDirectory(const char* directory) override;
    void RemoveProgramDirectory(const char* directory) override;
    void RemoveAllProgramDirectories() override;

    // --- the renderer ---------------------------------------------------------------------
    void SetRenderer(NiDX9Renderer* renderer);
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    // Every shader of the renderer's list lets its device objects go.
    void PurgeShaderRendererData();
    // Every kept shader that is not initialised is bound, rebuilt and listed again.
    void RestoreShaders();

    // --- global shader constants ------------------------------------------------------------
    // Each answers false when there is no factory. A second registration of a name counts
    // when the type matches and fails otherwise.
    static bool AddGlobalShaderConstant(const char* name, std::uint32_t type, std::uint32_t size,
                                        const void* data);
    static bool DropGlobalShaderConstant(const char* name);
    static NiGlobalShaderConstant* FindGlobalShaderConstant(const char* name);
    static bool QueryGlobalShaderConstant(const char* name, std::uint32_t& size, const void*& data);
    static bool SetGlobalShaderConstant(const char* name, std::uint32_t size, const void* data);

private:
    using ShaderKey = std::pair<std::string, std::uint32_t>;

    // Initializes the registered shader, sets the geometry up for it and hands it over.
    bool ApplyRegisteredShader(NiGeometry* geometry, NiShader* shader, std::uint32_t implementation);

    static NiD3DShaderFactory* ms_pkFactory;
    NiD3DShaderFactory* m_pkPrevious;
    NiDX9Renderer* m_pkRenderer = nullptr;
    std::map<ShaderKey, NiShader*> m_kShaders;
    std::map<std::string, NiRefPtr<NiShaderLibCore>> m_kLibraries;
    // The name of the library NextShaderLibrary answers; empty when no walk is under way.
    std::optional<std::string> m_kLibraryCursor;
    std::map<std::string, NiRefPtr<NiGlobalShaderConstant>, std::less<>> m_kGlobals;
};
