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
    // Refuses null and a name already in the list; the description takes the shader in
    // when it is next asked for.
    bool InsertShader(NSBShader* shader);
    // The description, first widened by the shaders inserted since it was last asked for:
    // most shaders of a library are never described, so each is summed up when asked.
    NiShaderLibraryInfo* GetLibraryInfo() override;
    // The shaders inserted before it belong to the description it replaces.
    void SetLibraryInfo(NiShaderLibraryInfo* info) override;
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
    // Adds the summaries of the shaders not yet described to the description.
    void Describe();

    std::vector<NiRefPtr<NSBShader>> m_kShaders;
    std::size_t m_uiDescribed = 0; // the first shaders, already in the description
};
