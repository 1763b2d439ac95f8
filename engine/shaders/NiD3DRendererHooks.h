#pragma once
// The renderer's geometry packing and texture manager as the shaders reach them. The
// renderer installs the functions when it has made those parts; until then nothing is
// packed, stages draw without texture and every texture effect counts as unpreparable.
#include <cstdint>

#include "engine/main/NiSkinPartition.h"
#include "platform/d3d9/D3D9.h"

class NiD3DShaderDeclaration;
class NiDX9GroupData;
class NiDX9Renderer;
class NiGeometryData;
class NiSkinInstance;
class NiTexture;

class NiD3DRendererHooks
{
public:
    // The renderer's immediate packing of a geometry data or of one skin partition.
    using PackGeometryFunc = bool (*)(NiDX9Renderer* renderer, NiDX9GroupData* renderData, NiGeometryData* data,
                                      NiSkinInstance* skin, NiD3DShaderDeclaration* declaration,
                                      std::uint32_t rendererValue, bool force);
    using PackPartitionFunc = bool (*)(NiDX9Renderer* renderer, NiDX9GroupData* renderData, NiGeometryData* data,
                                       NiSkinInstance* skin, NiSkinPartition::Partition* partition,
                                       NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue,
                                       bool force);
    // The texture manager: the device texture of a texture (created and mipmapped as it
    // reports them), its format-table index (kNoFormat when it cannot be prepared), and
    // the renderer's 2 x 1 clip texture.
    using PrepareTextureFunc = IDirect3DBaseTexture9* (*)(NiDX9Renderer* renderer, NiTexture* texture,
                                                          bool& created, bool& mipmapped);
    using FormatIndexFunc = std::uint32_t (*)(NiDX9Renderer* renderer, NiTexture* texture);
    using ClipTextureFunc = NiTexture* (*)(NiDX9Renderer* renderer);

    static constexpr std::uint32_t kNoFormat = 14;

    struct Table
    {
        PackGeometryFunc m_pfnPackGeometry = nullptr;
        PackPartitionFunc m_pfnPackPartition = nullptr;
        PrepareTextureFunc m_pfnPrepareTexture = nullptr;
        FormatIndexFunc m_pfnFormatIndex = nullptr;
        ClipTextureFunc m_pfnClipTexture = nullptr;
    };

    // Replaces the whole table; a default table uninstalls.
    static void Install(const Table& table) { ms_kTable = table; }
    static const Table& Get() { return ms_kTable; }

    static bool PackGeometry(NiDX9Renderer* renderer, NiDX9GroupData* renderData, NiGeometryData* data,
                             NiSkinInstance* skin, NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue,
                             bool force);
    static bool PackPartition(NiDX9Renderer* renderer, NiDX9GroupData* renderData, NiGeometryData* data,
                              NiSkinInstance* skin, NiSkinPartition::Partition* partition,
                              NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue, bool force);
    static IDirect3DBaseTexture9* PrepareTexture(NiDX9Renderer* renderer, NiTexture* texture, bool& mipmapped);
    static std::uint32_t GetFormatIndex(NiDX9Renderer* renderer, NiTexture* texture);
    static NiTexture* GetClipTexture(NiDX9Renderer* renderer);

private:
    static Table ms_kTable;
};
