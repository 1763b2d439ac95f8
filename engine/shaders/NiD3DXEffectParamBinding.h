#pragma once
// One bindable parameter of an effect: described once from the effect's parameter
// description and annotations, then bound to an engine value (a predefined mapping), an
// engine texture map, a texture file, a global shader constant or a published attribute.
// Before every pass its value is set into the effect from the draw's data.
#include <cstdint>
#include <string>

#include "engine/shaders/NiD3DShaderConstantMap.h"
#include "platform/d3d9/D3DX9Effect.h"

class ID3DXBaseEffect;
class ID3DXEffect;
class NSBAttributeList;
class NiDX9Renderer;

class NiD3DXEffectParamBinding
{
public:
    enum Kind : std::uint32_t
    {
        KIND_NONE = 0,
        KIND_MATRIX = 1,
        KIND_VECTOR = 2,
        KIND_FLOAT = 3,
        KIND_BOOL = 4,
        KIND_INTEGER = 5,
        KIND_TEXTURE = 6,
        KIND_PREDEFINED = 7,
    };
    enum TextureType : std::uint32_t
    {
        TEXTURE_2D = 1,
        TEXTURE_VOLUME = 2,
        TEXTURE_CUBE = 3,
    };
    // Engine map words of texture parameters.
    static constexpr std::uint32_t kDecalMapWord = 0x1000000;
    static constexpr std::uint32_t kShaderMapWord = 0x2000000;

    NiD3DXEffectParamBinding() = default;
    ~NiD3DXEffectParamBinding();
    NiD3DXEffectParamBinding(const NiD3DXEffectParamBinding&) = delete;
    NiD3DXEffectParamBinding& operator=(const NiD3DXEffectParamBinding&) = delete;

    // Describes the parameter and binds it: a global registers its default as a global
    // shader constant, an attribute is published into the list. False for a parameter
    // that is skipped. shaderMapCounter numbers shader-map textures without an index.
    bool Initialize(ID3DXBaseEffect* effect, D3DXHANDLE parameter, NSBAttributeList& attributes,
                    std::uint32_t& shaderMapCounter);

    // The predefined mapping a semantic binds for a parameter of that storage order;
    // 0 when it names none.
    static std::uint32_t MatchPredefinedSemantic(const char* semantic, bool columnMajor);

    // Sets the value from the draw; false when it could not be set (the effect keeps its
    // previous value).
    bool SetValue(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw, NiDX9Renderer* renderer);

    // The handle in a (re)made effect, looked up by name.
    void RefreshHandle(ID3DXBaseEffect* effect);
    void ReleaseTexture();

    D3DXHANDLE GetHandle() const { return m_hHandle; }
    const char* GetName() const { return m_kName.c_str(); }
    Kind GetKind() const { return m_eKind; }
    bool IsGlobal() const { return m_bGlobal; }
    std::uint32_t GetPredefinedMapping() const { return m_uiPredefined; }
    std::uint32_t GetArrayCount() const { return m_uiArrayCount; }
    std::uint32_t GetMapIndex() const { return m_uiMapIndex; }
    std::uint32_t GetEngineMap() const { return m_uiEngineMap; }
    TextureType GetTextureType() const { return m_eTextureType; }
    bool IsUsed() const { return m_bUsed; }
    void SetUsed(bool used) { m_bUsed = used; }
    bool IsTimeMapping() const { return m_uiPredefined >= 82 && m_uiPredefined <= 86; }
    bool IsBoneMapping() const { return m_uiPredefined >= 33 && m_uiPredefined <= 36; }

    // The bone matrices' process-wide scratch: its size in matrices, and freeing it.
    static std::uint32_t GetBoneScratchSize();
    static void FreeBoneScratch();

private:
    struct Description;
    void Describe(ID3DXBaseEffect* effect, Description& description) const;
    bool Bind(const Description& description, NSBAttributeList& attributes, std::uint32_t& shaderMapCounter);
    bool SetPredefinedValue(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw,
                            NiDX9Renderer* renderer);
    bool SetBoneMatrices(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw);
    bool SetEngineMap(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw, NiDX9Renderer* renderer);
    bool SetFileTexture(ID3DXEffect* effect, NiDX9Renderer* renderer);
    bool SetGlobalValue(ID3DXEffect* effect);
    bool SetAttributeValue(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw);
    // A matrix from rows of perRow floats, the rest from the identity.
    bool SetWidenedMatrix(ID3DXEffect* effect, const float* values, std::uint32_t rows, std::uint32_t perRow);
    bool SetMatrixValue(ID3DXEffect* effect, const D3DXMATRIX& matrix);
    bool IsColumnMajor() const { return m_eClass == D3DXPC_MATRIX_COLUMNS; }

    D3DXHANDLE m_hHandle = nullptr;
    std::string m_kName;
    bool m_bGlobal = false;
    std::uint32_t m_uiPredefined = 0;
    Kind m_eKind = KIND_NONE;
    D3DXPARAMETER_CLASS m_eClass = D3DXPC_SCALAR;
    TextureType m_eTextureType = TEXTURE_2D;
    std::uint32_t m_uiElementCount = 1;
    std::uint32_t m_uiArrayCount = 1;
    std::uint32_t m_uiMapIndex = 0;
    std::string m_kTextureFile;
    std::string m_kFunctionTarget;
    std::uint32_t m_uiEngineMap = 0;
    IDirect3DBaseTexture9* m_pkTexture = nullptr;
    std::uint32_t m_uiColumns = 0;
    std::uint32_t m_uiRows = 0;
    std::uint32_t m_uiDepth = 0;
    bool m_bUsed = false;
};
