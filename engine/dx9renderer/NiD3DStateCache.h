#pragma once
// Every device state the renderer and the shaders set passes through here. The cache keeps
// the current and a saved value of each render state, texture-stage state, sampler state,
// stage texture, shader and vertex format; a set that would not change the device makes no
// device call. It also turns the engine's render properties into device states. A state,
// stage, sampler or table index outside the tables is refused with one log record and
// never written.
#include <cstdint>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/D3D9.h"

class NiAlphaProperty;
class NiD3DConstantRegisterCache;
class NiD3DMaterialState;
class NiDitherProperty;
class NiDX9Renderer;
class NiFogProperty;
class NiMaterialProperty;
class NiPlacement;
class NiPropertySet;
class NiShadeProperty;
class NiSpecularProperty;
class NiStencilProperty;
class NiWireframeProperty;
class NiZBufferProperty;

class NiD3DStateCache : public NiRefObject
{
public:
    static constexpr std::uint32_t kRenderStateCount = 256;
    static constexpr std::uint32_t kStageCount = 16;
    static constexpr std::uint32_t kStageStateCount = 33;
    static constexpr std::uint32_t kSamplerStateCount = 17;
    // Sampler numbers from here on have no device state.
    static constexpr std::uint32_t kDeviceSamplerStateCount = 13;
    // What an entry holds before its first set.
    static constexpr std::uint32_t kUnknown = 0x7FFFFFFFu;
    // The flags word.
    enum : std::uint32_t
    {
        TABLE_FOG = 1,
        CREATED = 2,
        STENCIL = 4,
        DEPTH_BUFFER = 8,
        W_BUFFER = 16,
        BORDER_ADDRESSING = 32,
    };

    // An entry's current value and the value saved for a later restore.
    struct Pair
    {
        std::uint32_t m_uiCurrent = kUnknown;
        std::uint32_t m_uiSaved = kUnknown;
    };
    template <class T> struct Handle
    {
        T* m_pkCurrent = nullptr;
        T* m_pkSaved = nullptr;
    };

    ~NiD3DStateCache() override;

    virtual void UpdateFromPropertySet(const NiPropertySet& properties);
    virtual void ApplyAlphaProperty(const NiAlphaProperty* property);
    virtual void ApplyDitherProperty(const NiDitherProperty* property);
    virtual void ApplyFogProperty(const NiFogProperty* property);
    virtual void ApplyMaterialProperty(NiMaterialProperty* property);
    virtual void ApplyShadeProperty(const NiShadeProperty* property);
    virtual void ApplySpecularProperty(const NiSpecularProperty* property);
    virtual void ApplyStencilProperty(const NiStencilProperty* property);
    virtual void ApplyWireframeProperty(const NiWireframeProperty* property);
    virtual void ApplyZBufferProperty(const NiZBufferProperty* property);
    virtual void ApplyDefaultAlpha();
    virtual void SetVertexBlend(std::uint32_t bonesPerVertex);
    virtual void ApplyModelScale(const NiPlacement& transform);
    virtual float GetDepthBias() const;
    virtual void SetDepthBias(float bias);
    virtual void Reserved();
    virtual void SetUseWBuffer(bool use);
    virtual float GetFarFogAmount() const;
    virtual void SetFarFogAmount(float amount);
    virtual void SetCameraNearAndFar(float nearPlane, float farPlane);
    virtual bool GetWindingSwap() const;
    virtual void SetWindingSwap(bool swap);
    virtual void DropMaterial(NiMaterialProperty* material);

    virtual void InitRenderStates();
    virtual void SaveRenderStates();
    virtual void RestoreRenderState(D3DRENDERSTATETYPE state);
    virtual void RestoreAllRenderStates();
    virtual void SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value, bool save = false);
    virtual std::uint32_t GetRenderState(D3DRENDERSTATETYPE state) const;

    virtual void ResetShaderState();
    virtual void SaveVertexFormat();
    virtual void RestoreVertexFormat();
    virtual void SetPixelShader(IDirect3DPixelShader9* shader, bool save = false);
    virtual IDirect3DPixelShader9* GetPixelShader() const;
    virtual void RestorePixelShader();
    virtual void ClearPixelShader(IDirect3DPixelShader9* shader);
    virtual void SetVertexShader(IDirect3DVertexShader9* shader, bool save = false);
    virtual IDirect3DVertexShader9* GetVertexShader() const;
    virtual void RestoreVertexShader();
    virtual void ClearVertexShader(IDirect3DVertexShader9* shader);
    virtual void SetFVF(std::uint32_t fvf, bool save = false);
    virtual std::uint32_t GetFVF() const;
    virtual void RestoreFVF();
    virtual void ClearFVF(std::uint32_t fvf);
    virtual void SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration, bool save = false);
    virtual IDirect3DVertexDeclaration9* GetVertexDeclaration() const;
    virtual void RestoreVertexDeclaration();
    virtual void ClearVertexDeclaration(IDirect3DVertexDeclaration9* declaration);

    virtual void InitStageStates();
    virtual void SaveStageStates();
    virtual void RestoreTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type);
    virtual void RestoreAllStageStates();
    virtual void SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value,
                                      bool save = false);
    virtual std::uint32_t GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type) const;
    // number is the engine's sampler-state number: 0-12 are D3DSAMP_ADDRESSU to
    // D3DSAMP_DMAPOFFSET, 13-16 are kept without a device call.
    virtual void SetSamplerState(std::uint32_t sampler, std::uint32_t number, std::uint32_t value, bool save = false);
    virtual std::uint32_t GetSamplerState(std::uint32_t sampler, std::uint32_t number) const;
    virtual void RestoreSamplerState(std::uint32_t sampler, std::uint32_t number);
    virtual void ClearTextures();
    virtual void SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture);
    virtual IDirect3DBaseTexture9* GetTexture(std::uint32_t stage) const;
    virtual void RemoveTexture(IDirect3DBaseTexture9* texture);

    virtual void SetSoftwareVertexProcessing(bool software);
    virtual bool GetSoftwareVertexProcessing() const;
    virtual void SetForceNormalize(bool force);
    virtual bool GetForceNormalize() const;
    virtual void SetRenormaliseMark(bool mark);
    virtual bool GetRenormaliseMark() const;
    virtual void InitDefaults();
    virtual void InitFromCaps();

    // Takes the device's own value for every state entry already set: what was set on the
    // device outside the cache (the GUI pass between two scenes) is then set again where the
    // renderer needs it. Entries never set stay unknown.
    void ReadDeviceStates();

    NiD3DConstantRegisterCache* GetConstantRegisterCache() const { return m_spConstants; }
    std::uint32_t GetFlags() const { return m_uiFlags; }
    std::uint32_t GetStageCount() const { return m_uiStageCount; }
    bool GetUseWBuffer() const { return m_bUseWBuffer; }
    IDirect3DDevice9* GetD3DDevice() const { return m_spDevice.get(); }
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    const NiD3DMaterialState& GetMaterialState() const { return *m_spMaterialState; }

protected:
    NiD3DStateCache(NiDX9Renderer* renderer, const D3DCAPS9& caps);

    // The renderer must have its device.
    void SetFloatState(D3DRENDERSTATETYPE state, float value);
    // The defaults every reset starts from; vertexFog adds linear vertex fog.
    void SetDefaultStates(bool vertexFog);

    std::uint32_t m_uiFlags = 0;
    bool m_bSixteenBitDepth = false;
    std::uint32_t m_uiDefaultZEnable = D3DZB_FALSE;
    NiRefPtr<NiAlphaProperty> m_spDefaultAlpha;
    float m_fNear = 0.0f;
    float m_fFar = 0.0f;
    float m_fRange = 0.0f;
    float m_fFogEndFactor = 0.0f;
    float m_fFarFogAmount = 1.0f;
    float m_afFogColor[3] = {0.0f, 0.0f, 0.0f};
    std::uint32_t m_uiFogColor = 0xFF000000u;
    bool m_bWindingSwap = false;
    NiRefPtr<NiD3DMaterialState> m_spMaterialState;
    bool m_bUseWBuffer = false;

    Pair m_akRenderStates[kRenderStateCount];
    Pair m_akStageStates[kStageCount][kStageStateCount];
    Pair m_akSamplerStates[kStageCount][kSamplerStateCount];
    IDirect3DBaseTexture9* m_apkTextures[kStageCount] = {};
    Handle<IDirect3DVertexShader9> m_kVertexShader;
    Handle<IDirect3DPixelShader9> m_kPixelShader;
    NiRefPtr<NiD3DConstantRegisterCache> m_spConstants;
    bool m_bForceNormalize = false;
    bool m_bRenormaliseMark = false;
    d3d9::UniquePtr<IDirect3DDevice9> m_spDevice;
    NiDX9Renderer* m_pkRenderer;
    bool m_bDeclarationActive = false;
    std::uint32_t m_uiFVF = 0;
    std::uint32_t m_uiSavedFVF = 1;
    Handle<IDirect3DVertexDeclaration9> m_kDeclaration;
    bool m_bSoftwareVertexProcessing = false;
    D3DCAPS9 m_kCaps;
    std::uint32_t m_uiStageCount = 0;
};
