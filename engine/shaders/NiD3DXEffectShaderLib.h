#pragma once
// The shader library of the effect files (".fx" sources, ".fxo" compiled effects) found in
// the shader folders at start-up. Every file is handed to the platform's effect compiler;
// where that cannot make an effect the file is reported and skipped, so a library without
// any effect is not made and geometry naming its shaders gets the default shader. Shaders
// are served by shader name: a technique's "shadername" annotation, else its own name.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DShaderLibraryBase.h"

class ID3DXBaseEffect;
class IDirect3DDevice9;
class NiD3DXEffectFile;
class NiShaderFileScanner;

class NiD3DXEffectShaderLib : public NiD3DShaderLibraryBase
{
public:
    // True with the library when at least one effect file loaded; false and null otherwise,
    // at once for a null renderer.
    static bool Create(NiRenderer* renderer, std::int32_t directoryCount, const char* const* directories,
                       bool recurse, NiD3DXEffectShaderLib*& library);
    // An empty library bound to the renderer; Create fills one from the shader folders.
    explicit NiD3DXEffectShaderLib(NiRenderer* renderer);
    ~NiD3DXEffectShaderLib() override;

    NiShader* GetShader(NiRenderer* renderer, const char* name, std::uint32_t implementation) override;
    // A changed renderer is bound to the effect file cache too.
    void SetRenderer(NiRenderer* renderer) override;
    std::uint32_t GetEffectCount() const { return static_cast<std::uint32_t>(m_kFiles.size()); }

    // Refuses null and a file already held; every shader name of the file then leads to it.
    bool InsertEffectFile(NiD3DXEffectFile* file);
    // The file a shader name leads to; null when none does.
    NiD3DXEffectFile* FindEffectFile(const char* shaderName) const;

    // The cached file of that path, made (again) from the file when it is not valid and a
    // device is bound; null when it cannot be made.
    static NiD3DXEffectFile* LoadEffectFile(const char* path);

    // The effect of one file: made for the device when there is one, otherwise described
    // by the effect compiler. Null with a report for a missing name, a wrong extension, a
    // missing file or an effect that does not compile.
    static ID3DXBaseEffect* CreateEffectFromFile(IDirect3DDevice9* device, const char* path);

    // Start-up and shutdown hooks of the library; registered once.
    static void RegisterLibrary();
    static bool IsStarted();

private:
    void LoadD3DXEffects(const char* directory, bool recurse);
    void LoadD3DXEffectFiles(const NiShaderFileScanner& scanner);

    std::vector<NiRefPtr<NiD3DXEffectFile>> m_kFiles;
    std::map<std::string, NiD3DXEffectFile*> m_kShaderMap;
};
