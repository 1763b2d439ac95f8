#pragma once
// One technique of an effect file: one implementation of a named shader. It knows its
// passes (which have vertex or pixel shaders), the parameters it reads, what its
// annotations ask for, and makes its drawable shader once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiShaderRequirementInfo.h"
#include "platform/d3d9/D3DX9Effect.h"

class NiD3DXEffectFile;
class NiD3DXEffectParamBinding;
class NiD3DXEffectShader;
class NiDX9Renderer;

class NiD3DXEffectTechnique : public NiRefObject
{
public:
    // Binormal-tangent methods the "nbtmethod" annotation names.
    static constexpr std::uint32_t kMethodVaz = 0x1000;
    static constexpr std::uint32_t kMethodMax = 0x2000;
    static constexpr std::uint32_t kMethodAti = 0x3000;

    // Read from the effect's technique: name, passes and annotations. Null without one.
    static NiD3DXEffectTechnique* Create(ID3DXBaseEffect* effect, D3DXHANDLE technique, NiD3DXEffectFile* file);
    ~NiD3DXEffectTechnique() override;
    NiD3DXEffectTechnique(const NiD3DXEffectTechnique&) = delete;
    NiD3DXEffectTechnique& operator=(const NiD3DXEffectTechnique&) = delete;

    // The shader once made; null without handle or when the technique does not validate.
    NiD3DXEffectShader* GetD3DShader(NiDX9Renderer* renderer);

    const char* GetName() const { return m_kName.c_str(); }
    // The "shadername" annotation, else the technique's own name.
    const char* GetShaderName() const { return m_kShaderName.empty() ? GetName() : m_kShaderName.c_str(); }
    std::uint32_t GetImplementation() const { return m_uiImplementation; }
    D3DXHANDLE GetHandle() const { return m_hHandle; }
    NiD3DXEffectFile* GetFile() const { return m_pkFile; }
    NiD3DXEffectShader* GetShader() const { return m_spShader; }
    std::uint32_t GetPassCount() const { return static_cast<std::uint32_t>(m_kPassVertexShader.size()); }
    bool PassHasVertexShader(std::uint32_t pass) const
    {
        return pass < m_kPassVertexShader.size() && m_kPassVertexShader[pass];
    }
    bool PassHasPixelShader(std::uint32_t pass) const
    {
        return pass < m_kPassPixelShader.size() && m_kPassPixelShader[pass];
    }
    bool GetUsesTime() const { return m_bUsesTime; }
    bool GetUsesRenderState() const { return m_bUsesRenderState; }
    bool GetUsesLightState() const { return m_bUsesLightState; }
    bool GetSoftwareVPRequired() const { return m_bSoftwareVPRequired; }
    bool GetSoftwareVPFallback() const { return m_bSoftwareVPFallback; }
    NiShaderRequirementInfo* GetSummary() const { return m_spSummary; }

    // Parameters the technique reads, in file order; the file owns them.
    void AddParameter(NiD3DXEffectParamBinding* parameter);
    const std::vector<NiD3DXEffectParamBinding*>& GetParameters() const { return m_kParameters; }

    // The handle in a (re)made effect; the pass flags are read again when it changed.
    void RefreshHandle(ID3DXBaseEffect* effect);
    // The effect went: the handle is forgotten and the shader lets its device objects go.
    void ForgetHandle();
    // The shader is being destroyed.
    void ForgetShader(const NiD3DXEffectShader* shader);

private:
    NiD3DXEffectTechnique() = default;
    // Also widens the versions given to the highest shader versions of the passes.
    void ReadPassFlags(ID3DXBaseEffect* effect, std::uint32_t* pixelVersion = nullptr,
                       std::uint32_t* vertexVersion = nullptr);

    std::string m_kName;
    std::string m_kShaderName;
    std::uint32_t m_uiImplementation = 0;
    D3DXHANDLE m_hHandle = nullptr;
    NiD3DXEffectFile* m_pkFile = nullptr;
    NiRefPtr<NiD3DXEffectShader> m_spShader;
    std::vector<NiD3DXEffectParamBinding*> m_kParameters;
    std::vector<bool> m_kPassVertexShader;
    std::vector<bool> m_kPassPixelShader;
    bool m_bUsesTime = false;
    bool m_bUsesRenderState = false;
    bool m_bUsesLightState = false;
    bool m_bSoftwareVPRequired = false;
    bool m_bSoftwareVPFallback = false;
    NiRefPtr<NiShaderRequirementInfo> m_spSummary;
};
