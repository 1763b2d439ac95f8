#pragma once
// One texture stage of a rendering pass: the texture it binds (its own, or a map of the
// drawn object's texturing property), its texture-stage and sampler states, its texture
// coordinates and its texture transform. Counted with a plain count; a stage from the
// pool goes back there at count 0.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DStageStateSet.h"
#include "platform/d3d9/D3D9.h"

class NiD3DRenderPass;
class NiDX9Renderer;
class NiGlobalShaderConstant;
class NiTexture;
class NiTexturingProperty;

class NiD3DPassStage
{
public:
    // Texture sources: 0 is the stage's own texture. Otherwise a map role in bits 20-23,
    // or a decal or shader map with its index in the low 16 bits; USE_MAP_TEXCOORDS takes
    // the map's own texture-coordinate set.
    enum TextureSource : std::uint32_t
    {
        SOURCE_OWN = 0,
        MAP_BASE = 0x00200000,
        MAP_DARK = 0x00300000,
        MAP_DETAIL = 0x00400000,
        MAP_GLOSS = 0x00500000,
        MAP_GLOW = 0x00600000,
        MAP_BUMP = 0x00700000,
        MAP_ROLE_MASK = 0x00F00000,
        MAP_DECAL = 0x01000000,
        MAP_SHADER = 0x02000000,
        MAP_KIND_MASK = 0x0F000000,
        MAP_INDEX_MASK = 0x0000FFFF,
        USE_MAP_TEXCOORDS = 0x10000000,
    };
    // Transform sources: the top four bits pick the matrix, the low 28 bits a kind that
    // combines it with the camera (0 leaves it as it is).
    enum TransformSource : std::uint32_t
    {
        TRANSFORM_OWN = 0,
        TRANSFORM_GLOBAL = 0x10000000,
        TRANSFORM_OWN_KIND = 0x20000000,
        TRANSFORM_SOURCE_MASK = 0xF0000000,
        TRANSFORM_KIND_MASK = 0x0FFFFFFF,
    };

    NiD3DPassStage();
    ~NiD3DPassStage();
    NiD3DPassStage(const NiD3DPassStage&) = delete;
    NiD3DPassStage& operator=(const NiD3DPassStage&) = delete;

    // A cleared stage from the pool.
    static NiD3DPassStage* Create();
    static void SetD3DRenderer(NiDX9Renderer* renderer);
    static NiDX9Renderer* GetD3DRenderer();
    // False while stages are out of the pool.
    static bool FreePool();

    void AddReference() { ++m_uiRefCount; }
    void DropReference();
    std::uint32_t GetRefCount() const { return m_uiRefCount; }

    std::uint32_t GetStageIndex() const { return m_uiStageIndex; }
    void SetStageIndex(std::uint32_t index) { m_uiStageIndex = index; }
    NiTexture* GetTexture() const;
    void SetTexture(NiTexture* texture);
    std::uint32_t GetTextureSource() const { return m_uiTextureSource; }
    void SetTextureSource(std::uint32_t source) { m_uiTextureSource = source; }
    std::uint32_t GetTexCoordIndex() const { return m_uiTexCoordIndex; }
    bool GetSaveTexCoordIndex() const { return m_bSaveTexCoordIndex; }
    void SetTexCoordIndex(std::uint32_t value, bool save)
    {
        m_uiTexCoordIndex = value;
        m_bSaveTexCoordIndex = save;
    }

    // A non-zero source turns the transform on; a global source with a name holds one
    // registration of that global constant, any other call gives a held one back.
    void SetTransformSource(std::uint32_t source, const char* constantName);
    std::uint32_t GetTransformSource() const { return m_uiTransformSource; }
    NiGlobalShaderConstant* GetGlobalConstant() const { return m_pkGlobal; }
    bool GetTransformEnabled() const { return m_bTransformEnabled; }
    void SetTransformEnabled(bool enabled) { m_bTransformEnabled = enabled; }
    const D3DMATRIX& GetMatrix() const { return m_kMatrix; }
    D3DMATRIX& GetMatrix() { return m_kMatrix; }
    void SetMatrix(const D3DMATRIX& matrix) { m_kMatrix = matrix; }

    // Address (U, V) and filters (mag, min, mip) from the renderer's tables, not saved.
    void SetClampMode(std::uint32_t clamp);
    void SetFilterMode(std::uint32_t filter);
    bool SetStageState(std::uint32_t state, std::uint32_t value, bool save = false);
    bool SetSamplerState(std::uint32_t state, std::uint32_t value, bool save = false);
    NiD3DStageStateSet& GetStateSet() { return m_kStates; }
    const NiD3DStageStateSet& GetStateSet() const { return m_kStates; }

    // Sets the stage's states, texture and transform on the device.
    bool Apply(NiD3DRenderPass* pass, const NiTexturingProperty* texturing);

    // The texture transform of a kind from the camera-to-world matrix and a source
    // matrix; false for a kind that has none.
    static bool ComputeTransform(std::uint32_t kind, const D3DMATRIX& camera, const D3DMATRIX& source,
                                 D3DMATRIX& result);

    bool IsPooled() const { return m_bPooled; }

private:
    template <class T> friend class NiD3DObjectPool;
    // What a stage holds when it comes out of the pool.
    void Reset();
    NiTexture* ChooseTexture(const NiTexturingProperty* texturing, std::uint32_t& texCoordSet) const;
    void ApplyTransform();

    std::uint32_t m_uiStageIndex = 0;
    NiRefPtr<NiTexture> m_spTexture;
    std::uint32_t m_uiTextureSource = SOURCE_OWN;
    NiD3DStageStateSet m_kStates;
    std::uint32_t m_uiTexCoordIndex = 0;
    bool m_bSaveTexCoordIndex = false;
    std::uint32_t m_uiTransformSource = TRANSFORM_OWN;
    NiGlobalShaderConstant* m_pkGlobal = nullptr;
    D3DMATRIX m_kMatrix;
    bool m_bTransformEnabled = false;
    bool m_bPooled = false;
    std::uint32_t m_uiRefCount = 0;
};
