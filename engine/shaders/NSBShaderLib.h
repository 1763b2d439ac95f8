#pragma once
// The shader library of the binary shader files (".NSB") found in the shader folders at
// start-up; it serves drawable shaders by name and implementation.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NiD3DShaderLibraryBase.h"

class NiShaderFileScanner;

class NSBShaderLib : public NiD3DShaderLibraryBase
{
public:
    // True with the library when at least one shader loaded; false and null otherwise.
    static bool Create(NiRenderer* renderer, std::int32_t directoryCount, const char* const* directories,
                       bool recurse, NSBShaderLib*& library);
    ~NSBShaderLib() override;

    // The drawable shader of that name for the renderer; null for an unknown name.
    NiShader* GetShader(NiRenderer* renderer, const char* name, std::uint32_t implementation) override;
    // Exact, case-sensitive name.
    NSBShader* FindShader(const char* name) const;
    // Refuses null and a name already in the list; widens the library's description.
    bool InsertShader(NSBShader* shader);
    std::uint32_t GetShaderCount() const { return static_cast<std::uint32_t>(m_kShaders.size()); }
    NSBShader* GetShaderAt(std::uint32_t index) const
    {
        return index < m_kShaders.size() ? m_kShaders[index] : nullptr;
    }

    // Start-up and shutdown hooks of the library; registered once.
    static void RegisterLibrary();
    static bool IsStarted();

private:
    NSBShaderLib(std::int32_t directoryCount, const char* const* directories, bool recurse);
    // One folder: false only when every file tried failed.
    bool LoadNSBShaders(const char* directory, bool recurse);
    bool LoadNSBFiles(const NiShaderFileScanner& scanner);

    std::vector<NiRefPtr<NSBShader>> m_kShaders;
};
