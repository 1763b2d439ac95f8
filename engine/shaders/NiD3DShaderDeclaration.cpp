/*
 * Keeps an editable table of vertex elements, grouped by stream, and turns it into a Direct3D 9
 * vertex declaration and into packed vertex bytes. Edits release the current declaration and mark
 * the table dirty; the next request for a declaration or stride rebuilds it, which also assigns
 * each used entry its offset and each stream its stride. PackVertexData therefore asks for the
 * declaration before it reads any layout value. It then finds a source for each entry affected by
 * the change flags and writes it into the caller's memory or a locked vertex buffer. With a skin
 * but no partition, positions and normals come from the skin instance instead.
 */
#include "engine/shaders/NiD3DShaderDeclaration.h"

#include <cstring>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/shaders/NiD3DVertexPacking.h"
#include "platform/d3d9/D3D9.h"

namespace
{
using NiD3DVertexPacking::SourceFormat;
using NiD3DVertexPacking::SourceKind;

// What packs one entry: the source and how to read it.
struct Source
{
    const void* data = nullptr;
    std::uint32_t format = 0;
    // Bytes from one source element to the next, which is not always the size that is read: four
    // weights per vertex step 16 bytes while only three floats are taken.
    std::uint32_t stride = 0;
    // Gives the source element for each output vertex; null means the source is already in output
    // order.
    const std::uint16_t* map = nullptr;
};

// Tells whether an entry must be written again for the given change bits: 1 positions, 2 the
// normal group, 4 colors, 8 texture coordinates. Flags of 9, for example, rewrite positions and
// all texture sets but leave normals and colors as they are in the buffer.
bool ChangeNeeded(std::uint32_t parameter, std::uint32_t flags)
{
    using D = NiD3DShaderDeclaration;
    if (parameter == D::SHADERPARAM_POSITION)
        return flags & 1;
    // One bit covers all three because binormals and tangents are stored as further blocks of the
    // normal array.
    if (parameter == D::SHADERPARAM_NORMAL || parameter == D::SHADERPARAM_TANGENT ||
        parameter == D::SHADERPARAM_BINORMAL)
        return flags & 2;
    if (parameter == D::SHADERPARAM_COLOR)
        return flags & 4;
    if (parameter >= D::SHADERPARAM_TEXCOORD0 && parameter <= D::SHADERPARAM_TEXCOORD7)
        return flags & 8;
    // Blend weights, bone indices and extra streams have no change bit, so they are packed on
    // every call.
    return true;
}

// Where an entry's values come from: the geometry's arrays (through the partition's vertex
// map), the skin partition's weights and bones, or an extra stream; none when absent.
Source PackingSource(std::uint32_t parameter, NiGeometryData* data, NiSkinPartition::Partition* partition,
                     const NiD3DShaderDeclaration::ExtraStreams* extraStreams, const std::uint16_t* map)
{
    using D = NiD3DShaderDeclaration;
    if (parameter & D::SHADERPARAM_EXTRA_DATA_MASK)
    {
        // With the mask bits removed, the parameter is the position in the caller's extra stream
        // array. An index past its count falls through to the empty source.
        const std::uint32_t index = parameter & ~D::SHADERPARAM_EXTRA_DATA_MASK;
        if (extraStreams && index < extraStreams->m_uiCount && extraStreams->m_pkStreams)
        {
            const D::ExtraStream& extra = extraStreams->m_pkStreams[index];
            // A stride of 0 means the elements are tightly packed, so the element size serves as
            // the step. No map is applied: extra streams must already be in the order of the
            // output vertices.
            return {extra.m_pvData, extra.m_uiFormat, extra.m_uiStride ? extra.m_uiStride : extra.m_uiElementSize,
                    nullptr};
        }
    }
    else if (parameter == D::SHADERPARAM_POSITION)
        return {data->GetVertices(), SourceFormat(NiD3DVertexPacking::FLOAT, 3), 12, map};
    else if (parameter == D::SHADERPARAM_NORMAL)
        return {data->GetNormals(), SourceFormat(NiD3DVertexPacking::FLOAT, 3), 12, map};
    else if (parameter == D::SHADERPARAM_BINORMAL || parameter == D::SHADERPARAM_TANGENT)
    {
        // The normal array holds normals, then binormals, then tangents, each one vertex count
        // long. With 100 vertices, binormals start at element 100 and tangents at element 200. Any
        // block count other than 3 gives no source.
        const std::uint32_t block = parameter == D::SHADERPARAM_BINORMAL ? 1 : 2;
        if (data->GetNormalBlockCount() == 3 && data->GetNormals())
            return {data->GetNormals() + block * data->GetVertexCount(), SourceFormat(NiD3DVertexPacking::FLOAT, 3),
                    12, map};
    }
    else if (parameter == D::SHADERPARAM_COLOR)
        return {data->GetColors(), SourceFormat(NiD3DVertexPacking::FLOAT_COLOR, 4), 16, map};
    else if (parameter >= D::SHADERPARAM_TEXCOORD0 && parameter <= D::SHADERPARAM_TEXCOORD7)
    {
        // Texture sets lie one after another in a single array, so with 100 vertices set 2 starts
        // at pair 200.
        const std::uint32_t set = parameter - D::SHADERPARAM_TEXCOORD0;
        if (data->GetTextures() && set < data->GetTextureSets())
            return {data->GetTextures() + set * data->GetVertexCount(), SourceFormat(NiD3DVertexPacking::FLOAT, 2),
                    8, map};
    }
    else if (parameter == D::SHADERPARAM_BLENDWEIGHTS && partition && partition->m_pfWeights)
    {
        const std::uint32_t perVertex = partition->m_usBonesPerVertex;
        // At most three weights are read, since SetEntry fixes the weight element to three floats.
        // The stride still covers every stored weight: 2 bones read 2 floats and step 8 bytes, 4
        // bones read 3 floats and step 16.
        const std::uint32_t read = perVertex < 4 ? perVertex : 3;
        if (read)
            return {partition->m_pfWeights, SourceFormat(NiD3DVertexPacking::FLOAT, read), perVertex * 4, nullptr};
    }
    else if (parameter == D::SHADERPARAM_BLENDINDICES && partition && partition->m_pucBonePalette)
    {
        // Bone indices take one byte each, so the count per vertex is also the stride. Like the
        // weights, they are stored per partition vertex and need no map. Counts outside 1 to 4
        // give no source.
        const std::uint32_t perVertex = partition->m_usBonesPerVertex;
        if (perVertex >= 1 && perVertex <= 4)
            return {partition->m_pucBonePalette, SourceFormat(NiD3DVertexPacking::UINT8_UNIT, perVertex), perVertex,
                    nullptr};
    }
    return Source();
}
} // namespace

// Allocates a fixed grid of streamCount by entriesPerStream entries that is never resized here.
// Returns null without a renderer or device, or when the device cannot bind that many streams.
NiD3DShaderDeclaration* NiD3DShaderDeclaration::Create(NiDX9Renderer* renderer, std::uint32_t entriesPerStream,
                                                       std::uint32_t streamCount)
{
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!device || streamCount > renderer->GetDeviceCaps().MaxStreams)
        return nullptr;
    auto* declaration = new NiD3DShaderDeclaration;
    declaration->m_pkRenderer = renderer;
    declaration->m_pkVBManager = renderer->GetVertexBufferManager();
    declaration->m_pkDevice = device;
    // Holds the device for as long as the declaration object lives, because Build calls it later;
    // the destructor gives this reference back.
    device->AddRef();
    declaration->m_uiEntriesPerStream = entriesPerStream;
    declaration->m_uiStreamCount = streamCount;
    declaration->m_pkStreams = std::make_unique<Stream[]>(streamCount);
    for (std::uint32_t i = 0; i < streamCount; ++i)
        declaration->m_pkStreams[i].m_pkEntries = std::make_unique<Entry[]>(entriesPerStream);
    return declaration;
}

NiD3DShaderDeclaration::~NiD3DShaderDeclaration()
{
    if (m_pkDeclaration)
        m_pkDeclaration->Release();
    if (m_pkDevice)
        m_pkDevice->Release();
}

// Returns null when either index is out of range. The pointer is const so that changes go through
// SetEntry, which drops the outdated declaration. The entry's offset is meaningful only after a
// build.
const NiD3DShaderDeclaration::Entry* NiD3DShaderDeclaration::GetEntry(std::uint32_t stream, std::uint32_t entry) const
{
    if (stream >= m_uiStreamCount || entry >= m_uiEntriesPerStream)
        return nullptr;
    return &m_pkStreams[stream].m_pkEntries[entry];
}

// Every edit must end here. It releases the Direct3D object at once, so a pointer obtained earlier
// from GetD3DDeclaration must not be relied on after an edit unless its holder took a reference.
void NiD3DShaderDeclaration::MarkChanged()
{
    m_bDirty = true;
    m_bPackedLayout = false;
    if (m_pkDeclaration)
    {
        m_pkDeclaration->Release();
        m_pkDeclaration = nullptr;
    }
}

// Writes one entry, returning false only for indices out of range. Setting the same values again
// succeeds without touching the built declaration, so callers may repeat their setup cheaply.
bool NiD3DShaderDeclaration::SetEntry(std::uint32_t stream, std::uint32_t entry, std::uint32_t shaderRegister,
                                      std::uint32_t parameter, std::uint32_t type, std::uint32_t usage,
                                      std::uint32_t usageIndex, std::uint32_t method)
{
    if (stream >= m_uiStreamCount || entry >= m_uiEntriesPerStream)
        return false;
    // The type is replaced before the comparison below; otherwise a repeated call with another
    // weight type would look like a change and force a rebuild each time.
    if (parameter == SHADERPARAM_BLENDWEIGHTS)
        type = D3DDECLTYPE_FLOAT3;
    Entry& e = m_pkStreams[stream].m_pkEntries[entry];
    if (e.m_uiShaderRegister == shaderRegister && e.m_uiParameter == parameter && e.m_uiType == type &&
        e.m_uiUsage == usage && e.m_uiUsageIndex == usageIndex && e.m_uiMethod == method)
        return true;
    e.m_uiShaderRegister = shaderRegister;
    e.m_uiParameter = parameter;
    e.m_uiType = type;
    e.m_uiUsage = usage;
    e.m_uiUsageIndex = usageIndex;
    e.m_uiMethod = method;
    MarkChanged();
    return true;
}

// Derives usage and usage index from the parameter, then stores the entry through SetEntry with
// the default method 0. Extra data parameters have no fixed usage and must go through SetEntry
// directly.
bool NiD3DShaderDeclaration::SetEntryByParameter(std::uint32_t entry, std::uint32_t shaderRegister,
                                                 std::uint32_t parameter, std::uint32_t type, std::uint32_t stream)
{
    // Indexed by the parameter value, so the order must match the SHADERPARAM constants from
    // position to binormal.
    static constexpr std::uint32_t kUsages[] = {
        D3DDECLUSAGE_POSITION, D3DDECLUSAGE_BLENDWEIGHT, D3DDECLUSAGE_BLENDINDICES, D3DDECLUSAGE_NORMAL,
        D3DDECLUSAGE_COLOR,    D3DDECLUSAGE_TEXCOORD,    D3DDECLUSAGE_TEXCOORD,     D3DDECLUSAGE_TEXCOORD,
        D3DDECLUSAGE_TEXCOORD, D3DDECLUSAGE_TEXCOORD,    D3DDECLUSAGE_TEXCOORD,     D3DDECLUSAGE_TEXCOORD,
        D3DDECLUSAGE_TEXCOORD, D3DDECLUSAGE_TANGENT,     D3DDECLUSAGE_BINORMAL,
    };
    if (parameter > SHADERPARAM_BINORMAL)
        return false;
    // Only texture coordinates use the index: the fourth set, SHADERPARAM_TEXCOORD0 + 3, becomes
    // usage index 3, while everything else gets 0.
    const std::uint32_t usageIndex =
        parameter >= SHADERPARAM_TEXCOORD0 && parameter <= SHADERPARAM_TEXCOORD7 ? parameter - SHADERPARAM_TEXCOORD0 : 0;
    return SetEntry(stream, entry, shaderRegister, parameter, type, kUsages[parameter], usageIndex, 0);
}

void NiD3DShaderDeclaration::ClearEntry(std::uint32_t entry, std::uint32_t stream)
{
    if (stream >= m_uiStreamCount || entry >= m_uiEntriesPerStream)
        return;
    m_pkStreams[stream].m_pkEntries[entry] = Entry();
    MarkChanged();
}

void NiD3DShaderDeclaration::ClearStream(std::uint32_t stream)
{
    if (stream >= m_uiStreamCount)
        return;
    for (std::uint32_t i = 0; i < m_uiEntriesPerStream; ++i)
        m_pkStreams[stream].m_pkEntries[i] = Entry();
    MarkChanged();
}

// Builds first when the table is dirty, because strides are computed only there. An unknown
// stream, or one without used entries, gives 0.
std::uint32_t NiD3DShaderDeclaration::GetStreamStride(std::uint32_t stream)
{
    GetD3DDeclaration();
    return stream < m_uiStreamCount ? m_pkStreams[stream].m_uiStride : 0;
}

// Tells whether the layout matches NiTriShapeDynamicData::PackedVertex byte for byte, which lets
// PackVertexData copy whole vertices. It reads offsets and strides, so Build may call it only
// after laying out the streams. Unused entries are skipped, but the used ones must appear in
// exactly the order of the table.
bool NiD3DShaderDeclaration::IsPackedVertexLayout() const
{
    struct Member
    {
        std::uint32_t parameter, type, offset;
    };
    static constexpr Member kPacked[] = {{SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0},
                                         {SHADERPARAM_COLOR, D3DDECLTYPE_D3DCOLOR, 12},
                                         {SHADERPARAM_TEXCOORD0, D3DDECLTYPE_FLOAT2, 16}};
    static_assert(sizeof(NiTriShapeDynamicData::PackedVertex) == 24, "the members above fill the vertex");
    if (m_uiStreamCount != 1 || m_pkStreams[0].m_uiStride != sizeof(NiTriShapeDynamicData::PackedVertex))
        return false;
    std::uint32_t found = 0;
    for (std::uint32_t i = 0; i < m_uiEntriesPerStream; ++i)
    {
        const Entry& e = m_pkStreams[0].m_pkEntries[i];
        if (!e.IsUsed())
            continue;
        // The count is tested first so that a fourth used entry fails here instead of indexing
        // past the three members.
        if (found == std::size(kPacked) || e.m_uiParameter != kPacked[found].parameter ||
            e.m_uiType != kPacked[found].type || e.m_uiOffset != kPacked[found].offset)
            return false;
        ++found;
    }
    return found == std::size(kPacked);
}

// Lays out the streams and creates the Direct3D declaration. Returns false with no used entries or
// when the device refuses the layout; the dirty mark then stays set, so the next request tries
// again.
bool NiD3DShaderDeclaration::Build()
{
    MarkChanged();
    std::uint32_t used = 0;
    for (std::uint32_t s = 0; s < m_uiStreamCount; ++s)
    {
        Stream& stream = m_pkStreams[s];
        stream.m_bHasEntries = false;
        stream.m_uiStride = 0;
        for (std::uint32_t i = 0; i < m_uiEntriesPerStream; ++i)
            if (stream.m_pkEntries[i].IsUsed())
            {
                stream.m_bHasEntries = true;
                ++used;
            }
    }
    if (!used)
        return false;
    // One element more than the used entries is needed for the end marker. The array only grows,
    // so later builds with fewer entries reuse it.
    if (m_uiElementCapacity < used + 1)
    {
        m_pkElements = std::make_unique<D3DVERTEXELEMENT9[]>(used + 1);
        m_uiElementCapacity = used + 1;
    }
    std::uint32_t count = 0;
    for (std::uint32_t s = 0; s < m_uiStreamCount; ++s)
    {
        Stream& stream = m_pkStreams[s];
        // A stream without entries adds no elements, but the others keep their numbers: with
        // streams 0 and 2 in use, the elements still name streams 0 and 2.
        if (!stream.m_bHasEntries)
            continue;
        std::uint32_t offset = 0;
        for (std::uint32_t i = 0; i < m_uiEntriesPerStream; ++i)
        {
            Entry& e = stream.m_pkEntries[i];
            if (!e.IsUsed())
                continue;
            // Entries are placed back to back in table order. A FLOAT3, a D3DCOLOR and a FLOAT2
            // land at 0, 12 and 16 and give a stride of 24.
            e.m_uiOffset = offset;
            D3DVERTEXELEMENT9& element = m_pkElements[count++];
            element.Stream = static_cast<std::uint16_t>(s);
            element.Offset = static_cast<std::uint16_t>(offset);
            element.Type = static_cast<std::uint8_t>(e.m_uiType);
            element.Method = static_cast<std::uint8_t>(e.m_uiMethod);
            element.Usage = static_cast<std::uint8_t>(e.m_uiUsage);
            element.UsageIndex = static_cast<std::uint8_t>(e.m_uiUsageIndex);
            offset += NiD3DVertexPacking::TypeSize(e.m_uiType);
        }
        stream.m_uiStride = offset;
    }
    m_bPackedLayout = IsPackedVertexLayout();
    // Direct3D finds the end of the element array by this marker, so it must come last;
    // m_uiElementsUsed counts it too.
    m_pkElements[count++] = D3DDECL_END();
    m_uiElementsUsed = count;
    if (FAILED(m_pkDevice->CreateVertexDeclaration(m_pkElements.get(), &m_pkDeclaration)) || !m_pkDeclaration)
    {
        m_pkDeclaration = nullptr;
        return false;
    }
    m_bDirty = false;
    return true;
}

// Returns the built declaration without adding a reference, or null when the build failed.
IDirect3DVertexDeclaration9* NiD3DShaderDeclaration::GetD3DDeclaration()
{
    if (m_bDirty)
        Build();
    return m_pkDeclaration;
}

// The stream count is the number given to Create, including streams that have no entries.
bool NiD3DShaderDeclaration::QueryD3DDeclaration(IDirect3DVertexDeclaration9*& declaration,
                                                 std::uint32_t& streamCount)
{
    declaration = GetD3DDeclaration();
    streamCount = m_uiStreamCount;
    return declaration != nullptr;
}

// Maps a Direct3D usage to the parameter and default type of an entry. The usage index matters
// only for texture coordinates, where 0 to 7 are accepted; other usages ignore it. The outputs are
// left untouched when it returns false.
bool NiD3DShaderDeclaration::ParameterFromSemantic(std::uint32_t usage, std::uint32_t usageIndex,
                                                   std::uint32_t& parameter, std::uint32_t& type)
{
    switch (usage)
    {
    case D3DDECLUSAGE_POSITION:
        parameter = SHADERPARAM_POSITION;
        type = D3DDECLTYPE_FLOAT3;
        return true;
    case D3DDECLUSAGE_BLENDWEIGHT:
        parameter = SHADERPARAM_BLENDWEIGHTS;
        type = D3DDECLTYPE_FLOAT3;
        return true;
    case D3DDECLUSAGE_BLENDINDICES:
        parameter = SHADERPARAM_BLENDINDICES;
        type = D3DDECLTYPE_D3DCOLOR;
        return true;
    case D3DDECLUSAGE_NORMAL:
        parameter = SHADERPARAM_NORMAL;
        type = D3DDECLTYPE_FLOAT3;
        return true;
    case D3DDECLUSAGE_TEXCOORD:
        if (usageIndex > 7)
            return false;
        parameter = SHADERPARAM_TEXCOORD0 + usageIndex;
        type = D3DDECLTYPE_FLOAT2;
        return true;
    case D3DDECLUSAGE_TANGENT:
        parameter = SHADERPARAM_TANGENT;
        type = D3DDECLTYPE_FLOAT3;
        return true;
    case D3DDECLUSAGE_BINORMAL:
        parameter = SHADERPARAM_BINORMAL;
        type = D3DDECLTYPE_FLOAT3;
        return true;
    case D3DDECLUSAGE_COLOR:
        parameter = SHADERPARAM_COLOR;
        type = D3DDECLTYPE_D3DCOLOR;
        return true;
    default:
        return false;
    }
}

// A partition has a render record of its own, which takes precedence over the one of the whole
// geometry. Either may be null.
NiDX9GroupData* NiD3DShaderDeclaration::RenderData(NiGeometryData* data, NiSkinPartition::Partition* partition) const
{
    if (partition)
        return static_cast<NiDX9GroupData*>(partition->m_pvRendererData);
    return data ? static_cast<NiDX9GroupData*>(data->GetRendererData()) : nullptr;
}

// Packs one stream. With a destination it writes there and returns the stream argument unchanged,
// so a null stream stays null even when packing succeeded. Without one it fills a vertex buffer
// and returns the stream used, or null on failure. Having no vertices is not a failure and also
// returns the argument.
NiDX9GroupData::Stream* NiD3DShaderDeclaration::PackVertexData(NiGeometryData* data, NiSkinInstance* skin,
                                                               NiSkinPartition::Partition* partition,
                                                               const ExtraStreams* extraStreams,
                                                               std::uint32_t changeFlags,
                                                               NiDX9GroupData::Stream* stream,
                                                               std::uint32_t streamIndex, void* destination)
{
    if (!data)
        return nullptr;
    const std::uint32_t vertices = partition ? partition->m_usVertices : data->GetVertexCount();
    if (!vertices)
        return stream;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    std::uint32_t streams = 0;
    if (!QueryD3DDeclaration(declaration, streams) || streamIndex >= m_uiStreamCount)
        return nullptr;
    const std::uint32_t stride = m_pkStreams[streamIndex].m_uiStride;
    NiDX9GroupData* renderData = RenderData(data, partition);
    if (renderData)
    {
        // Direct3D 9 describes vertices either by an FVF code or by a declaration, so the code is
        // cleared when the declaration is recorded.
        renderData->m_uiFVF = 0;
        renderData->m_pkVertexDeclaration = declaration;
        // A record made for a fixed-function layout has one stream; this layout may have more.
        if (renderData->GetStreamCount() < m_uiStreamCount)
            renderData->SetStreamCount(m_uiStreamCount);
        if (!renderData->m_uiVertexCount)
            renderData->m_uiVertexCount = vertices;
        renderData->m_kStrides[streamIndex] = stride;
        if (m_pkRenderer && (m_pkRenderer->UsesSoftwareVertexProcessing() || m_pkRenderer->UsesMixedVertexProcessing()))
            renderData->m_bSoftwareVP = m_ucFlag != 0;
    }
    // Vertices kept packed in this very layout go up as they stand.
    const auto* packedData = NiDynamicCast<const NiTriShapeDynamicData>(data);
    // The whole-vertex copy is valid only when nothing would alter or reorder the vertices, hence
    // no skin, partition or extra streams, and equal counts. The packed layout has a single
    // stream, so the stream index is 0 here. Without a destination, render record or buffer
    // manager, packing continues entry by entry below.
    if (m_bPackedLayout && packedData && packedData->GetPackedVertices() && !skin && !partition && !extraStreams &&
        packedData->GetPackedCount() == vertices)
    {
        if (destination)
        {
            std::memcpy(destination, packedData->GetPackedVertices(), std::size_t{vertices} * stride);
            return stream;
        }
        if (renderData && m_pkVBManager)
            return m_pkVBManager->UploadPacked(*packedData, 0, changeFlags, *renderData);
    }

    std::uint8_t* out = static_cast<std::uint8_t*>(destination);
    bool locked = false;
    if (!out)
    {
        bool keep = false;
        // An existing buffer is kept when the data is not volatile and the buffer is large enough:
        // 100 vertices of 24 bytes need 2400. Keeping it is what lets entries without a change bit
        // retain their earlier values.
        if (stream && stream->m_pkBuffer && data->GetConsistency() != NiGeometryData::VOLATILE)
        {
            D3DVERTEXBUFFER_DESC description;
            keep = SUCCEEDED(stream->m_pkBuffer->GetDesc(&description)) && description.Format == D3DFMT_VERTEXDATA &&
                   description.Size >= stride * vertices;
        }
        if (!keep)
        {
            if (!renderData || !m_pkVBManager || !m_pkVBManager->AllocateStream(*renderData, streamIndex))
                return nullptr;
            stream = renderData->GetStream(streamIndex);
            // A newly allocated stream holds none of the earlier values, so every entry must be
            // written whatever the caller marked as changed.
            changeFlags = 0xFF;
        }
        if (!stream || !stream->m_pkBuffer || !m_pkVBManager)
            return nullptr;
        out = static_cast<std::uint8_t*>(
            m_pkVBManager->LockVertexBuffer(stream->m_pkBuffer, stream->m_uiOffset, stride * vertices, stream->m_uiLockFlags));
        if (!out)
            return nullptr;
        // From here on, every path must reach the unlock at the end; the early returns above all
        // happen before a lock is held.
        locked = true;
    }

    // Software skinning writes positions and normals (with binormals and tangents) itself.
    const bool softwareSkin = skin && !partition;
    NiPoint3* skinned[4] = {};
    const std::uint16_t* map = partition ? partition->m_pusVertexMap : nullptr;
    const std::uint32_t blocks = data->GetNormalBlockCount();
    // A partition's map indexes the model data; an index past it would read beyond the arrays.
    bool mapFits = true;
    // A single index out of range rejects the map for the whole partition: with 100 model
    // vertices, an index of 100 is enough. Sources that use no map, such as weights and bones, are
    // still packed.
    for (std::uint32_t i = 0; map && i < vertices; ++i)
        mapFits = mapFits && map[i] < data->GetVertexCount();
    const Stream& packed = m_pkStreams[streamIndex];
    for (std::uint32_t i = 0; i < m_uiEntriesPerStream; ++i)
    {
        const Entry& e = packed.m_pkEntries[i];
        if (!e.IsUsed() || !ChangeNeeded(e.m_uiParameter, changeFlags))
            continue;
        std::uint8_t* at = out + e.m_uiOffset;
        const std::uint32_t parameter = e.m_uiParameter;
        // Only three-float elements qualify, because the skin writes NiPoint3 values straight into
        // the vertices.
        if (softwareSkin && e.m_uiType == D3DDECLTYPE_FLOAT3)
        {
            const int slot = parameter == SHADERPARAM_POSITION  ? 0
                             : parameter == SHADERPARAM_NORMAL   ? 1
                             : parameter == SHADERPARAM_BINORMAL ? 2
                             : parameter == SHADERPARAM_TANGENT  ? 3
                                                                  : -1;
            // Binormals and tangents only come from data that keeps three normal blocks.
            if (slot == 0 || slot == 1 || (slot > 1 && blocks == 3))
            {
                // Only the address of the first element is noted; the values are written by the
                // single Deform call after the loop.
                skinned[slot] = reinterpret_cast<NiPoint3*>(at);
                continue;
            }
        }
        Source source = PackingSource(parameter, data, partition, extraStreams, map);
        if (source.map && !mapFits)
            source = Source();
        NiD3DVertexPacking::Convert(e.m_uiType, source.format, at, stride, source.data, source.stride, vertices,
                                    source.map);
    }
    // Deform receives the full vertex stride so that it steps over the other elements interleaved
    // with its outputs. An output left null was not requested or not marked as changed; when
    // neither positions nor normals are wanted, the call is skipped.
    if (softwareSkin && (skinned[0] || skinned[1]))
        skin->Deform(data->GetVertices(), data->GetNormals(), static_cast<std::uint16_t>(vertices), skinned[0],
                     skinned[1], skinned[2], skinned[3], stride);

    // Only a buffer locked above is unlocked, never the caller's memory. A failed unlock counts as
    // a failed pack.
    if (locked && !m_pkVBManager->UnlockVertexBuffer(stream->m_pkBuffer))
        return nullptr;
    return stream;
}
