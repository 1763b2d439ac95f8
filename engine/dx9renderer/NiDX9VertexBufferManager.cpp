/*
 * Turns engine vertex arrays into interleaved Direct3D vertices, with one pack method for each
 * kind of source. A pack method works out a layout, gets memory from BeginPacking, writes the
 * marked members vertex by vertex and finishes with EndPacking. Without a caller's destination
 * that memory is one shared scratch block, which LockVertexBuffer prepares and UnlockVertexBuffer
 * copies into the buffer. The critical section is held between those two calls, so each successful
 * lock needs its unlock. Dynamic data already packed in the right layout skips the scratch block,
 * and UploadPacked copies it straight into the stream's buffer.
 */
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "platform/win32/Win32.h"

namespace
{
// A texture-coordinate set per stage at most.
constexpr std::uint32_t kMaxTextureSets = 8;

// Shares NiTriShapeDynamicData's conversion, so a colour packs to the same four bytes wherever it
// is written here.
std::uint32_t PackColor(const NiColorA& color)
{
    return NiTriShapeDynamicData::PackColour(color);
}

// Copies bytes instead of storing through a typed pointer, so the target needs no particular
// alignment.
void Put(std::uint8_t* at, const void* value, std::size_t bytes)
{
    std::memcpy(at, value, bytes);
}

void PutFloats(std::uint8_t* at, std::initializer_list<float> values)
{
    for (float value : values)
    {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    }
}

// Screen vertices: a position, then a colour and one texture set when there are any.
struct ScreenLayout
{
    std::uint32_t fvf;
    std::uint32_t stride;
    // Both offsets are filled in even when the member is absent; they count only when fvf names
    // that member.
    std::uint32_t colorOffset;
    std::uint32_t textureOffset;
};

// Builds the layout by appending. With a 12-byte position, colours and textures, the colour lies
// at 12, the texture set at 16 and the stride is 24. Without colours the texture set moves up to
// 12 and the stride is 20.
ScreenLayout MakeScreenLayout(std::uint32_t positionFVF, std::uint32_t positionBytes, bool colors, bool textures)
{
    ScreenLayout layout{positionFVF, positionBytes, positionBytes, positionBytes};
    if (colors)
    {
        layout.fvf |= D3DFVF_DIFFUSE;
        layout.stride += 4;
        layout.textureOffset = layout.stride;
    }
    if (textures)
    {
        layout.fvf |= D3DFVF_TEX1;
        layout.stride += 8;
    }
    return layout;
}

// The colour and texture members a screen vertex has and is asked to write (null: not).
void PutColorAndTexture(std::uint8_t* vertex, const ScreenLayout& layout, const NiColorA* color,
                        const NiFloatPair* uv)
{
    // These null checks are the only guard on the offsets: a layout without a member must come
    // with a null pointer for it, or the write would land in the next vertex.
    if (color)
    {
        const std::uint32_t packed = PackColor(*color);
        Put(vertex + layout.colorOffset, &packed, 4);
    }
    if (uv)
        PutFloats(vertex + layout.textureOffset, {uv->u, uv->v});
}
} // namespace

NiDX9VertexBufferManager::NiDX9VertexBufferManager(IDirect3DDevice9* device)
    : m_pkLock(std::make_unique<NiCriticalSection>())
{
    // The manager takes a reference of its own, so the caller keeps the one it came with.
    if (device)
        device->AddRef();
    m_pkDevice.reset(device);
}

// Defined here because destroying m_pkLock needs the complete NiCriticalSection, which the header
// only declares.
NiDX9VertexBufferManager::~NiDX9VertexBufferManager() = default;

void* NiDX9VertexBufferManager::LockVertexBuffer(IDirect3DVertexBuffer9* buffer, std::uint32_t offset,
                                                 std::uint32_t size, std::uint32_t flags)
{
    void* locked = nullptr;
    if (!buffer || size == 0)
        return nullptr;
    D3DVERTEXBUFFER_DESC desc;
    // The sum is made in 64 bits so that a huge offset cannot wrap round and pass. Offset 100 with
    // size 60 in a buffer of 128 bytes gives 160 and is refused. If GetDesc fails, the check is
    // skipped and Lock itself decides.
    if (SUCCEEDED(buffer->GetDesc(&desc)) && std::uint64_t(offset) + size > desc.Size)
    {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Vertex-buffer manager: range %u + %u lies outside a buffer of %u bytes; not locked.\n", offset,
                      size, desc.Size);
        win32::OutputDebugStringA(text);
        return nullptr;
    }
    if (FAILED(buffer->Lock(offset, size, &locked, flags)))
        return nullptr;
    // Entered only after the device lock has succeeded, so the failing paths above return without
    // holding it. From here on the scratch block and the locked range belong to this caller until
    // UnlockVertexBuffer.
    m_pkLock->Lock();
    // The scratch block only ever grows, so its size can exceed the range in use; m_uiLockedSize
    // holds the number of bytes to copy back.
    if (m_uiScratchSize < size)
    {
        m_pucScratch = std::make_unique<std::uint8_t[]>(size);
        m_uiScratchSize = size;
    }
    m_pvLocked = locked;
    m_uiLockedSize = size;
    // The unlock copies the whole range back, so members the caller leaves unwritten must already
    // be in the scratch block. Under the discard and no-overwrite flags the old contents are not
    // fetched, and the caller has to write all that it wants drawn.
    if (!(flags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)))
        std::memcpy(m_pucScratch.get(), locked, size);
    return m_pucScratch.get();
}

// Must get the buffer that was passed to LockVertexBuffer, since the copy goes to the remembered
// address and not to one looked up from the argument. With nothing locked it returns false and
// leaves the critical section alone.
bool NiDX9VertexBufferManager::UnlockVertexBuffer(IDirect3DVertexBuffer9* buffer)
{
    if (!buffer || !m_pvLocked)
        return false;
    std::memcpy(m_pvLocked, m_pucScratch.get(), m_uiLockedSize);
    // The shared fields are cleared while the section is still held; after it is left, another
    // lock may fill them.
    m_pvLocked = nullptr;
    m_uiLockedSize = 0;
    m_pkLock->Unlock();
    return SUCCEEDED(buffer->Unlock());
}

bool NiDX9VertexBufferManager::AllocateStream(NiDX9GroupData& data, std::uint32_t index)
{
    NiDX9GeometryGroup* group = data.GetGroup();
    if (!group || index >= data.GetStreamCount())
        return false;
    // The old stream goes before the new one is made, so after a failed allocation the old
    // vertices are gone too.
    group->FreeStream(data, index);
    return group->AllocateStream(data, index) != nullptr;
}

// --- packing ---------------------------------------------------------------------------------------

NiDX9VertexBufferManager::VertexFormat NiDX9VertexBufferManager::GetVertexFormat(
    const NiGeometryData& data, const NiSkinPartition::Partition* partition) const
{
    // Offsets come from the running stride, so the order of these steps is the order of members in
    // the vertex and must match the order FVF prescribes. Unskinned data with normals, colours and
    // two texture sets gets normals at 12, colour at 24, textures at 28 and a stride of 44.
    VertexFormat format;
    format.m_bWeights = partition && partition->m_usBonesPerVertex != 0;
    format.m_uiFVF = format.m_bWeights ? D3DFVF_XYZB3 : D3DFVF_XYZ;
    format.m_uiStride = 12;
    if (format.m_bWeights)
    {
        // Three weight floats are reserved whatever the bone count, so partitions with different
        // counts share one layout.
        format.m_uiWeightOffset = format.m_uiStride;
        format.m_uiStride += 12;
    }
    if (data.GetNormals())
    {
        format.m_bNormals = true;
        format.m_uiFVF |= D3DFVF_NORMAL;
        format.m_uiNormalOffset = format.m_uiStride;
        format.m_uiStride += 12;
    }
    if (data.GetColors())
    {
        format.m_bColors = true;
        format.m_uiFVF |= D3DFVF_DIFFUSE;
        format.m_uiColorOffset = format.m_uiStride;
        format.m_uiStride += 4;
    }
    // A vertex always carries one set, even when the data has none.
    const std::uint32_t limit = std::min(m_uiMaxTextureSets, kMaxTextureSets);
    // Three sets in the data under a limit of two give two; no sets, or a limit of zero, still
    // give one.
    format.m_uiTextureSets = std::max(1u, std::min<std::uint32_t>(data.GetTextureSets(), limit));
    // FVF codes store the number of sets in a bit field, so the shifted count equals the matching
    // D3DFVF_TEXn flag.
    format.m_uiFVF |= format.m_uiTextureSets << D3DFVF_TEXCOUNT_SHIFT;
    format.m_uiTextureOffset = format.m_uiStride;
    format.m_uiStride += 8 * format.m_uiTextureSets;
    return format;
}

// Settles where the vertices go. A caller's destination is handed straight back with marks
// unchanged; otherwise stream 0 is kept or replaced and then locked, and EndPacking must follow to
// unlock it.
void* NiDX9VertexBufferManager::BeginPacking(NiDX9GroupData& record, std::uint32_t fvf, std::uint32_t stride,
                                             std::uint32_t vertices, bool reuse, void* destination,
                                             std::uint32_t& marks)
{
    // Stream 0 and its stride are used below, so the record needs at least one stream.
    if (record.GetStreamCount() == 0)
        record.SetStreamCount(1);
    if (!destination)
    {
        const std::uint64_t bytes = std::uint64_t(vertices) * stride;
        NiDX9GroupData::Stream* stream = record.GetStream(0);
        D3DVERTEXBUFFER_DESC desc;
        // An old buffer is kept only if it was made with the same FVF and is large enough. Twenty
        // vertices of 24 bytes need 480 bytes, so a stream of 600 stays and one of 400 is
        // replaced.
        const bool fits = reuse && stream && stream->m_pkBuffer && SUCCEEDED(stream->m_pkBuffer->GetDesc(&desc)) &&
                          desc.Format == D3DFMT_VERTEXDATA && desc.FVF == fvf && stream->m_uiSize >= bytes;
        if (!fits)
        {
            // The group sizes and creates the buffer from these three fields, so they are set
            // before AllocateStream.
            record.m_uiFVF = fvf;
            record.m_kStrides[0] = stride;
            record.m_uiVertexCount = vertices;
            if (!AllocateStream(record, 0))
                return nullptr;
            stream = record.GetStream(0);
            // A new buffer holds no earlier vertices, so every member has to be written, whatever
            // the caller marked.
            marks = 0xFFFFFFFFu;
        }
        // Locks the stream's whole range, not just the vertices being packed, so the tail of a
        // larger buffer is carried through the scratch block as well.
        destination = LockVertexBuffer(stream->m_pkBuffer, stream->m_uiOffset, stream->m_uiSize,
                                       stream->m_uiLockFlags);
        if (!destination)
            return nullptr;
    }
    // Also records the layout when a destination was given. The vertex count is left alone here,
    // so a kept buffer retains the count it was made with.
    record.m_uiFVF = fvf;
    record.m_kStrides[0] = stride;
    return destination;
}

// Must get the same destination as BeginPacking. When there is one, nothing was locked and nothing
// may be unlocked; the result is then whatever stream 0 holds, which can be null.
NiDX9GroupData::Stream* NiDX9VertexBufferManager::EndPacking(NiDX9GroupData& record, void* destination)
{
    NiDX9GroupData::Stream* stream = record.GetStream(0);
    if (destination)
        return stream;
    return stream && UnlockVertexBuffer(stream->m_pkBuffer) ? stream : nullptr;
}

// Writes only the marked members and leaves the other bytes as they are, which is why the memory
// must already hold their old values. The format has to come from the same data, because its flags
// stand in for null checks on normals and colours.
void NiDX9VertexBufferManager::WriteVertex(std::uint8_t* vertex, const NiGeometryData& data, std::uint32_t source,
                                           const VertexFormat& format, std::uint32_t marks)
{
    if ((marks & NiGeometryData::VERTEX_MASK) && data.GetVertices())
        Put(vertex, &data.GetVertices()[source], 12);
    if ((marks & NiGeometryData::NORMAL_MASK) && format.m_bNormals)
        Put(vertex + format.m_uiNormalOffset, &data.GetNormals()[source], 12);
    if ((marks & NiGeometryData::COLOR_MASK) && format.m_bColors)
    {
        const std::uint32_t color = PackColor(data.GetColors()[source]);
        Put(vertex + format.m_uiColorOffset, &color, 4);
    }
    if (marks & NiGeometryData::TEXTURE_MASK)
        for (std::uint32_t set = 0; set < format.m_uiTextureSets; ++set)
        {
            // The format may hold a set that the data lacks, as it has at least one. Such a set
            // gets a default pair, so the vertex does not keep stray bytes there.
            const NiFloatPair* uv = set < data.GetTextureSets() ? data.GetUVSet(std::uint16_t(set)) : nullptr;
            const NiFloatPair value = uv ? uv[source] : NiFloatPair();
            PutFloats(vertex + format.m_uiTextureOffset + 8 * set, {value.u, value.v});
        }
}

// Takes one of two routes: vertices already packed in this layout are copied as a block, and
// anything else is assembled member by member, with the skin deforming positions and normals
// first.
NiDX9GroupData::Stream* NiDX9VertexBufferManager::PackGeometry(const NiGeometryData& data, const NiSkinInstance* skin,
                                                               std::uint32_t marks, NiDX9GroupData& record,
                                                               void* destination)
{
    const VertexFormat format = GetVertexFormat(data, nullptr);
    const std::uint32_t vertices = data.GetVertexCount();
    if (const auto* packed = PackedSource(data, skin, format))
    {
        if (!destination)
            return UploadPacked(*packed, format.m_uiFVF, marks, record);
        // A caller's destination gets all the vertices whatever the marks say, so it must have
        // room for count times stride bytes.
        std::memcpy(destination, packed->GetPackedVertices(), vertices * format.m_uiStride);
        return record.GetStream(0);
    }
    // Volatile data never reuses its stream: each call allocates a new one and writes it in full.
    const bool reuse = data.GetConsistency() != NiGeometryData::VOLATILE;
    auto* out = static_cast<std::uint8_t*>(
        BeginPacking(record, format.m_uiFVF, format.m_uiStride, vertices, reuse, destination, marks));
    if (!out)
        return nullptr;
    const std::uint32_t stride = format.m_uiStride;
    // Deform writes directly into the interleaved vertices, stepping by stride. A mark on either
    // positions or normals refreshes both, since they come out of the same pass.
    if (skin && data.GetVertices() && (marks & (NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK)))
        skin->Deform(data.GetVertices(), format.m_bNormals ? data.GetNormals() : nullptr,
                     static_cast<std::uint16_t>(vertices), reinterpret_cast<NiPoint3*>(out),
                     format.m_bNormals ? reinterpret_cast<NiPoint3*>(out + format.m_uiNormalOffset) : nullptr,
                     nullptr, nullptr, stride);
    // The deformation wrote positions and normals already.
    const std::uint32_t copied = skin ? marks & ~std::uint32_t(NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK)
                                      : marks;
    for (std::uint32_t i = 0; i < vertices; ++i)
        WriteVertex(out + std::size_t(i) * stride, data, i, format, copied);
    return EndPacking(record, destination);
}

const NiTriShapeDynamicData* NiDX9VertexBufferManager::PackedSource(const NiGeometryData& data,
                                                                    const NiSkinInstance* skin,
                                                                    const VertexFormat& format)
{
    const auto* dynamic = NiDynamicCast<const NiTriShapeDynamicData>(&data);
    if (!dynamic || !dynamic->GetPackedVertices() || skin || dynamic->GetPackedCount() != data.GetVertexCount())
        return nullptr;
    // Passes only for a position, a colour and exactly one texture set, 12 + 4 + 8 = 24 bytes.
    // Normals or a second set change the FVF and rule the block copy out.
    const bool same = format.m_uiFVF == (D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1) &&
                      format.m_uiStride == sizeof(NiTriShapeDynamicData::PackedVertex);
    return same ? dynamic : nullptr;
}

// Locks the buffer itself and not the scratch block, so neither the critical section nor
// EndPacking is involved.
NiDX9GroupData::Stream* NiDX9VertexBufferManager::UploadPacked(const NiTriShapeDynamicData& data, std::uint32_t fvf,
                                                               std::uint32_t marks, NiDX9GroupData& record)
{
    constexpr std::uint32_t stride = sizeof(NiTriShapeDynamicData::PackedVertex);
    const std::uint32_t count = data.GetPackedCount();
    const bool whole = (marks & NiGeometryData::DIRTY_MASK) == NiGeometryData::DIRTY_MASK;
    // The changed range is half open: first is included and end is not.
    std::uint32_t first = whole ? 0u : data.GetPackedChangeFirst();
    std::uint32_t end = whole ? count : data.GetPackedChangeEnd();
    if (record.GetStreamCount() == 0)
        record.SetStreamCount(1);
    NiDX9GroupData::Stream* stream = record.GetStream(0);
    const std::uint64_t bytes = std::uint64_t(count) * stride;
    D3DVERTEXBUFFER_DESC desc;
    const bool fits = stream && stream->m_pkBuffer && SUCCEEDED(stream->m_pkBuffer->GetDesc(&desc)) &&
                      desc.Format == D3DFMT_VERTEXDATA && desc.FVF == fvf && stream->m_uiSize >= bytes;
    // The passed fvf is used both for the comparison above and for a new buffer, so changing it
    // between calls forces a new stream.
    record.m_uiFVF = fvf;
    record.m_kStrides[0] = stride;
    if (!fits)
    {
        record.m_uiVertexCount = count;
        // A buffer of the stream's own is made over the packed vertices where the device allows
        // it: the writer's stores are then the upload, and the copy below finds nothing to do.
        NiDX9GeometryGroup* group = record.GetGroup();
        if (!group)
            return nullptr;
        group->FreeStream(record, 0);
        if (!group->AllocateStreamOver(record, 0, data.SharePackedVertices()))
            return nullptr;
        stream = record.GetStream(0);
        // A new buffer has none of the earlier uploads, so the changed range widens to all
        // vertices.
        first = 0;
        end = count;
    }
    // A discarding lock leaves nothing of the old contents: everything to draw goes again.
    if (stream->m_uiLockFlags & D3DLOCK_DISCARD)
    {
        first = 0;
        // With 100 vertices, a change of 10 to 20 and 60 active ones, the range becomes 0 to 60.
        // The clamp below keeps an active count beyond the packed vertices from reading past their
        // end.
        end = std::max(end, record.m_uiActiveVertexCount);
    }
    end = std::min(end, count);
    // Nothing changed, so the stream is good as it stands. Returning here also avoids a lock of
    // size zero, which Direct3D 9 can take to mean the entire buffer.
    if (first >= end)
        return stream;
    // Written straight into the buffer: the range is overwritten whole, nothing to read back.
    void* out = nullptr;
    // Vertices 10 to 20 at 24 bytes each lie 240 bytes past the stream's own offset and take 240
    // bytes.
    const std::uint32_t offset = stream->m_uiOffset + first * stride;
    const std::uint32_t size = (end - first) * stride;
    if (FAILED(stream->m_pkBuffer->Lock(offset, size, &out, stream->m_uiLockFlags)) || !out)
        return nullptr;
    // When the buffer lies over the packed vertices themselves, source and target are the same
    // address and there is nothing to copy.
    if (out != data.GetPackedVertices() + first)
        std::memcpy(out, data.GetPackedVertices() + first, size);
    return SUCCEEDED(stream->m_pkBuffer->Unlock()) ? stream : nullptr;
}

// Two numberings meet here: i counts the partition's vertices and indexes the output and the
// weights, while source is the mesh vertex that supplies position, normal, colour and texture
// coordinates.
NiDX9GroupData::Stream* NiDX9VertexBufferManager::PackSkinPartition(const NiGeometryData& data,
                                                                    const NiSkinPartition::Partition& partition,
                                                                    std::uint32_t marks, NiDX9GroupData& record,
                                                                    void* destination)
{
    const VertexFormat format = GetVertexFormat(data, &partition);
    const std::uint32_t vertices = partition.m_usVertices;
    const bool reuse = data.GetConsistency() != NiGeometryData::VOLATILE;
    auto* out = static_cast<std::uint8_t*>(
        BeginPacking(record, format.m_uiFVF, format.m_uiStride, vertices, reuse, destination, marks));
    if (!out)
        return nullptr;
    const std::uint32_t perVertex = partition.m_usBonesPerVertex;
    // XYZB3 holds three weights; the device derives the last one of four.
    const std::uint32_t written = perVertex == 1 || perVertex == 3 ? perVertex : perVertex - 1;
    for (std::uint32_t i = 0; i < vertices; ++i)
    {
        std::uint8_t* vertex = out + std::size_t(i) * format.m_uiStride;
        const std::uint16_t source = partition.m_pusVertexMap ? partition.m_pusVertexMap[i] : std::uint16_t(i);
        // A map entry beyond the mesh names no vertex: leave it as it was.
        if (source >= data.GetVertexCount())
            continue;
        WriteVertex(vertex, data, source, format, marks);
        // Weights have no mark of their own; they are rewritten along with the positions.
        if ((marks & NiGeometryData::VERTEX_MASK) && format.m_bWeights)
        {
            // Starts at zero so that unused slots do not keep old weights: with two bones the
            // first slot is filled and the other two are zero.
            float weights[3] = {};
            for (std::uint32_t w = 0; w < written && w < 3; ++w)
                weights[w] = partition.m_pfWeights ? partition.m_pfWeights[i * perVertex + w] : 0.0f;
            Put(vertex + format.m_uiWeightOffset, weights, sizeof weights);
        }
    }
    return EndPacking(record, destination);
}

// Builds vertices that are already in screen space. The marks for colours and texture coordinates
// are the other way round from those of PackScreenPolygon, so the two sets must not be mixed.
NiDX9GroupData::Stream* NiDX9VertexBufferManager::PackScreenTexture(std::uint32_t vertices, const float* positions,
                                                                    const NiColorA* colors,
                                                                    const NiFloatPair* textures, std::uint32_t marks,
                                                                    NiDX9GroupData& record, void* destination)
{
    // The layout depends on which arrays are given and not on the marks, so a partial update keeps
    // the FVF and can reuse the buffer.
    const ScreenLayout layout = MakeScreenLayout(D3DFVF_XYZRHW, 16, colors, textures);
    auto* out = static_cast<std::uint8_t*>(
        BeginPacking(record, layout.fvf, layout.stride, vertices, true, destination, marks));
    if (!out)
        return nullptr;
    for (std::uint32_t i = 0; i < vertices; ++i)
    {
        std::uint8_t* vertex = out + std::size_t(i) * layout.stride;
        // XYZRHW vertices skip transformation: x and y are pixels, depth is 0 and the reciprocal w
        // is 1.
        if ((marks & 1) && positions)
            PutFloats(vertex, {positions[2 * i], positions[2 * i + 1], 0.0f, 1.0f});
        PutColorAndTexture(vertex, layout, (marks & 4) && colors ? &colors[i] : nullptr,
                           (marks & 2) && textures ? &textures[i] : nullptr);
    }
    return EndPacking(record, destination);
}

// Uses untransformed XYZ positions, unlike PackScreenTexture, so the result depends on the
// projection in force when it is drawn.
NiDX9GroupData::Stream* NiDX9VertexBufferManager::PackScreenPolygon(const NiScreenPolygon& polygon, float nearPlane,
                                                                    float depthRange, std::uint32_t marks,
                                                                    NiDX9GroupData& record, void* destination)
{
    const NiColorA* colors = polygon.GetColors();
    const NiFloatPair* textures = polygon.GetTextureCoords();
    const NiPoint3* points = polygon.GetVertices();
    const ScreenLayout layout = MakeScreenLayout(D3DFVF_XYZ, 12, colors, textures);
    const std::uint32_t vertices = polygon.GetVertexCount();
    auto* out = static_cast<std::uint8_t*>(
        BeginPacking(record, layout.fvf, layout.stride, vertices, true, destination, marks));
    if (!out)
        return nullptr;
    for (std::uint32_t i = 0; i < vertices; ++i)
    {
        std::uint8_t* vertex = out + std::size_t(i) * layout.stride;
        if ((marks & 1) && points)
        {
            // Screen fractions pushed out to their depth, so the projection brings them back.
            const float d = nearPlane + depthRange * points[i].z;
            // With a near plane of 1, a range of 99 and z = 0.5, d is 50.5; an x of 0.2 is stored
            // as 10.1, and dividing by the depth gives 0.2 again.
            PutFloats(vertex, {points[i].x * d, points[i].y * d, d});
        }
        PutColorAndTexture(vertex, layout, (marks & 2) && colors ? &colors[i] : nullptr,
                           (marks & 4) && textures ? &textures[i] : nullptr);
    }
    return EndPacking(record, destination);
}
