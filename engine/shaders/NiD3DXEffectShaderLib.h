#pragma once
// The shader library of the effect files (".fx" sources, ".fxo" compiled effects) found in
// the shader folders at start-up. Every file is handed to the platform's effect compiler;
// where that cannot make an effect the file is reported and skipped, so a library without
// any effect is not made and geometry naming its shaders gets the default shader.
#include <cstdint>

#include "engine/shaders/NiD3DShaderLibraryBase.h"

class ID3DXBaseEffect;
class IDirect3DDevice9;
class NiShaderFileScanner;

class NiD3DXEffectShaderLib : public NiD3DShaderLibraryBase
{
public:
    // True with the library when at least one effect file loaded; false and null otherwise,
    // at once for a null renderer.
    static bool Create(NiRenderer* renderer, std::int32_t directoryCount, const char* const* directories,
                       bool recurse, NiD3DXEffectShaderLib*& library);
    ~NiD3DXEffectShaderLib() override;

    NiShader* GetShader(NiRenderer* renderer, const char* name, std::uint32_t implementation) override;
    std::uint32_t GetEffectCount() const { return m_uiEffectCount; }

    // The effect of one file: made for the device when there is one, otherwise described
    // by the effect compiler. Null with a report for a missing name, a wrong extension, a
    // missing file or an effect that does not compile.
    static ID3DXBaseEffect* CreateEffectFromFile(IDirect3DDevice9* device, const char* path);

    // Start-up and shutdown hooks of the library; registered once.
    static void RegisterLibrary();
    static bool IsStarted();

private:
    explicit NiD3DXEffectShaderLib(NiRenderer* renderer);
    void LoadD3DXEffects(const char* directory, bool recurse);
    void LoadD3DXEffectFiles(const NiShaderFileScanner& scanner);

    std::uint32_t m_uiEffectCount = 0;
};
