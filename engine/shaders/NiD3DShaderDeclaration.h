#pragma once
// How a shader's vertex program wants a geometry's vertices laid out: per vertex stream an
// ordered list of entries, each naming the engine attribute that goes there, its Direct3D
// type and usage. The Direct3D declaration is built from it on demand, and the geometry's
// data is packed into the streams by conversion.
#include <cstdint>
#include <memory>

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiSkinPartition.h"

class IDirect3DDevice9;
class IDirect3DVertexDeclaration9;
class NiDX9Renderer;
class NiDX9VertexBufferManager;
class NiGeometryData;
class NiSkinInstance;
struct D3DVERTEXELEMENT9;

class NiD3DShaderDeclaration : public NiObject
{
public:
    // Engine attributes; an extra data stream is its number with the top bit set.
    enum Parameter : std::uint32_t
    {
        SHADERPARAM_POSITION = 0,
        SHADERPARAM_BLENDWEIGHTS = 1,
        SHADERPARAM_BLENDINDICES = 2,
        SHADERPARAM_NORMAL = 3,
        SHADERPARAM_COLOR = 4,
        SHADERPARAM_TEXCOORD0 = 5,
        SHADERPARAM_TEXCOORD7 = 12,
        SHADERPARAM_TANGENT = 13,
        SHADERPARAM_BINORMAL = 14,
        SHADERPARAM_EXTRA_DATA_MASK = 0x80000000u,
        SHADERPARAM_INVALID = 0xFFFFFFFFu,
    };
    // Direct3D declaration types 0-16; 17 marks an unused entry.
    static constexpr std::uint32_t SPTYPE_UNUSED = 17;

    struct Entry
    {
        std::uint32_t m_uiShaderRegister = 0;
        std::uint32_t m_uiOffset = 0;
        std::uint32_t m_uiParameter = SHADERPARAM_INVALID;
        std::uint32_t m_uiType = SPTYPE_UNUSED;
        std::uint32_t m_uiMethod = 0;
        std::uint32_t m_uiUsage = 0;
        std::uint32_t m_uiUsageIndex = 0;

        bool IsUsed() const { return m_uiParameter != SHADERPARAM_INVALID && m_uiType != SPTYPE_UNUSED; }
    };

    // The data of an extra stream: elements of a source format (see NiD3DVertexPacking).
    struct ExtraStream
    {
        const void* m_pvData = nullptr;
        std::uint32_t m_uiElementSize = 0;
        std::uint32_t m_uiStride = 0;
        std::uint32_t m_uiFormat = 0;
    };
    struct ExtraStreams
    {
        std::uint32_t m_uiCount = 0;
        const ExtraStream* m_pkStreams = nullptr;
    };

    // Null when the device has fewer streams.
    static NiD3DShaderDeclaration* Create(NiDX9Renderer* renderer, std::uint32_t entriesPerStream,
                                          std::uint32_t streamCount);
    ~NiD3DShaderDeclaration() override;

    // False out of range. The same values again change nothing; blend weights are always
    // FLOAT3.
    virtual bool SetEntry(std::uint32_t stream, std::uint32_t entry, std::uint32_t shaderRegister,
                          std::uint32_t parameter, std::uint32_t type, std::uint32_t usage, std::uint32_t usageIndex,
                          std::uint32_t method);
    // Usage and index from the parameter (0-14 only).
    virtual bool SetEntryByParameter(std::uint32_t entry, std::uint32_t shaderRegister, std::uint32_t parameter,
                                     std::uint32_t type, std::uint32_t stream);
    virtual void ClearEntry(std::uint32_t entry, std::uint32_t stream);
    virtual bool IsValid() const { return true; }
    virtual void ClearStream(std::uint32_t stream);
    // After building the declaration; 0 for a bad stream.
    virtual std::uint32_t GetStreamStride(std::uint32_t stream);
    virtual void SetDeclarationFlag(std::uint8_t flag) { m_ucFlag = flag; }
    virtual std::uint8_t GetDeclarationFlag() const { return m_ucFlag; }
    // Packs the stream's entries for the geometry (or the skin partition) into destination,
    // or into the render data's stream at streamIndex (a new one when the old cannot take
    // it). The stream written, or null on failure.
    virtual NiDX9GroupData::Stream* PackVertexData(NiGeometryData* data, NiSkinInstance* skin,
                                                   NiSkinPartition::Partition* partition,
                                                   const ExtraStreams* extraStreams, std::uint32_t changeFlags,
                                                   NiDX9GroupData::Stream* stream, std::uint32_t streamIndex,
                                                   void* destination);
    virtual bool QueryD3DDeclaration(IDirect3DVertexDeclaration9*& declaration, std::uint32_t& streamCount);
    // Built when dirty; null without used entries or when the device refuses.
    virtual IDirect3DVertexDeclaration9* GetD3DDeclaration();
    // One stream of position, colour word and one texture pair, as dynamic data keeps its
    // packed vertices: those go up as they stand, without repacking.
    bool TakesPackedVertices() { return GetD3DDeclaration() && m_bPackedLayout; }

    // For the effect library: the parameter and type of a semantic.
    static bool ParameterFromSemantic(std::uint32_t usage, std::uint32_t usageIndex, std::uint32_t& parameter,
                                      std::uint32_t& type);

    std::uint32_t GetStreamCount() const { return m_uiStreamCount; }
    std::uint32_t GetEntriesPerStream() const { return m_uiEntriesPerStream; }
    // Null out of range.
    const Entry* GetEntry(std::uint32_t stream, std::uint32_t entry) const;

private:
    struct Stream
    {
        bool m_bHasEntries = false;
        std::unique_ptr<Entry[]> m_pkEntries;
        std::uint32_t m_uiStride = 0;
    };

    NiD3DShaderDeclaration() = default;
    void MarkChanged();
    bool Build();
    // The one stream is the packed vertex of dynamic data, member by member.
    bool IsPackedVertexLayout() const;
    NiDX9GroupData* RenderData(NiGeometryData* data, NiSkinPartition::Partition* partition) const;

    NiDX9Renderer* m_pkRenderer = nullptr;
    NiDX9VertexBufferManager* m_pkVBManager = nullptr;
    IDirect3DDevice9* m_pkDevice = nullptr;
    std::uint32_t m_uiEntriesPerStream = 0;
    std::uint32_t m_uiStreamCount = 0;
    std::unique_ptr<Stream[]> m_pkStreams;
    bool m_bDirty = true;
    std::unique_ptr<D3DVERTEXELEMENT9[]> m_pkElements;
    std::uint32_t m_uiElementCapacity = 0;
    std::uint32_t m_uiElementsUsed = 0;
    IDirect3DVertexDeclaration9* m_pkDeclaration = nullptr;
    std::uint8_t m_ucFlag = 0;
    // Found when the declaration is built.
    bool m_bPackedLayout = false;
};
