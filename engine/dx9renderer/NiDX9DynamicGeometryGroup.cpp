/*
 * Hands out space for vertices in dynamic Direct3D buffers. AllocateStream picks a buffer, Place
 * finds or makes room in it and writes the buffer, offset, size and lock flags into a stream
 * record, which is then attached to the geometry's data. Data with one stream share a buffer per
 * vertex format or stride, while data with several streams take buffers in rotation. The group
 * owns both buffers and stream records; the data only borrow them.
 */
#include "engine/dx9renderer/NiDX9DynamicGeometryGroup.h"

#include "engine/main/NiGeometryData.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"

namespace
{
// A size not a multiple of 16 grows to the next lower multiple of 16 plus 32.
std::uint32_t RoundedSize(std::uint32_t size)
{
    // 100 becomes 96 + 32 = 128 and 2050 becomes 2048 + 32 = 2080, while 4096 stays as it is.
    return (size % 16) ? size - size % 16 + 32 : size;
}
} // namespace

NiDX9DynamicGeometryGroup::~NiDX9DynamicGeometryGroup() = default;

void NiDX9DynamicGeometryGroup::ReleaseAllBuffers()
{
    // Only the Direct3D buffers go. Each entry keeps its size and format, from which Place makes
    // the buffer again, at position 0, on the next allocation.
    for (auto& [key, buffer] : m_kBuffers)
        buffer->buffer.reset();
    for (auto& buffer : m_kRotatingBuffers)
        buffer->buffer.reset();
    // The streams keep pointing at nothing until they are allocated again.
    for (auto& [key, stream] : m_kStreams)
        stream->m_pkBuffer = nullptr;
    for (auto& stream : m_kRotatingStreams)
        stream->m_pkBuffer = nullptr;
}

NiDX9GroupData* NiDX9DynamicGeometryGroup::CreateScreenTextureData(NiScreenTexture* texture, std::uint32_t flags)
{
    NiDX9GroupData* data = NiDX9GeometryGroup::CreateScreenTextureData(texture, flags);
    if (data)
        texture->SetChangeMarks(0xFFFF);
    return data;
}

NiDX9GroupData* NiDX9DynamicGeometryGroup::CreateScreenPolygonData(NiScreenPolygon* polygon, std::uint32_t flags)
{
    NiDX9GroupData* data = NiDX9GeometryGroup::CreateScreenPolygonData(polygon, flags);
    if (data)
        polygon->SetChangeMarks(0xFFFF);
    return data;
}

NiDX9GroupData* NiDX9DynamicGeometryGroup::CreateGeometryData(NiGeometryData* data, void* unused,
                                                              NiSkinPartition::Partition* partition,
                                                              std::uint32_t flags)
{
    if (!data)
        return nullptr;
    data->SetConsistency(NiGeometryData::VOLATILE);
    // Read before the base call, so that a record made by that call can be told from one already
    // there. Only a new record is marked as wholly changed.
    const bool existed = (partition ? partition->m_pvRendererData : data->GetRendererData()) != nullptr;
    NiDX9GroupData* record = NiDX9GeometryGroup::CreateGeometryData(data, unused, partition, flags);
    if (record && !existed)
        record->m_uiFlags |= NiDX9GroupData::CHANGE_MASK;
    return record;
}

void NiDX9DynamicGeometryGroup::ReleaseRecord(NiDX9GroupData* data)
{
    // Its stream records belong to the group.
    if (data)
        data->ForgetStreams();
    NiDX9GeometryGroup::ReleaseRecord(data);
}

bool NiDX9DynamicGeometryGroup::Place(Buffer& buffer, std::uint32_t size, bool software, bool freshStart,
                                      NiDX9GroupData::Stream& stream)
{
    // The larger size stays in the entry even if creation fails below, so a buffer's size only
    // ever grows.
    if (size > buffer.size)
    {
        buffer.buffer.reset();
        buffer.size = RoundedSize(size);
    }
    if (!buffer.buffer)
    {
        const std::uint32_t usage =
            D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY | (software ? D3DUSAGE_SOFTWAREPROCESSING : 0u);
        IDirect3DVertexBuffer9* created = CreateBuffer(buffer.size, usage, buffer.fvf, D3DPOOL_DEFAULT);
        if (!created)
            return false;
        buffer.buffer.reset(created);
        buffer.position = 0;
    }
    std::uint32_t offset = buffer.position;
    // With 2048 bytes and position 1800, a request for 300 does not fit in the remaining 248, so
    // it goes to offset 0 and the position becomes 300.
    if (freshStart || buffer.size - buffer.position < size)
    {
        offset = 0;
        buffer.position = size;
    }
    else
        buffer.position += size;
    stream.m_pkBuffer = buffer.buffer.get();
    stream.m_uiOffset = offset;
    stream.m_uiSize = size;
    // Discarding lets the driver supply new memory while the GPU still reads the old. The
    // no-overwrite lock promises to leave earlier vertices alone, which holds because the position
    // only advances between restarts.
    stream.m_uiLockFlags = offset == 0 ? D3DLOCK_DISCARD : D3DLOCK_NOOVERWRITE;
    return true;
}

NiDX9GroupData::Stream* NiDX9DynamicGeometryGroup::AllocateStream(NiDX9GroupData& data, std::uint32_t index)
{
    if (index >= data.GetStreamCount())
        return nullptr;
    const std::uint32_t stride = data.m_kStrides[index];
    const std::uint32_t size = stride * data.m_uiVertexCount;
    if (size == 0)
        return nullptr;

    if (data.GetStreamCount() == 1)
    {
        // The top bit marks keys made from a stride: without an FVF, a stride of 32 gives
        // 0x80000020.
        const std::uint32_t key = data.m_uiFVF ? data.m_uiFVF : (stride | 0x80000000u);
        std::unique_ptr<Buffer>& buffer = m_kBuffers[key];
        if (!buffer)
        {
            buffer = std::make_unique<Buffer>();
            buffer->fvf = data.m_uiFVF;
        }
        // One record per key, rewritten by each allocation, so a geometry's place holds only until
        // the next allocation under the same key.
        std::unique_ptr<NiDX9GroupData::Stream>& stream = m_kStreams[key];
        if (!stream)
            stream = std::make_unique<NiDX9GroupData::Stream>();
        if (!Place(*buffer, size, data.m_bSoftwareVP, false, *stream))
            return nullptr;
        // The offset counted in vertices: 640 bytes at a stride of 32 give base vertex 20.
        data.m_uiBaseVertexIndex = stream->m_uiOffset / stride;
        data.SetStream(index, stream.get());
        return stream.get();
    }

    // Several streams: buffers in rotation, each started afresh.
    if (m_kRotatingBuffers.size() < data.GetStreamCount())
        while (m_kRotatingBuffers.size() < data.GetStreamCount())
        {
            m_kRotatingBuffers.push_back(std::make_unique<Buffer>());
            m_kRotatingStreams.push_back(std::make_unique<NiDX9GroupData::Stream>());
        }
    // There are at least as many buffers as streams, so streams allocated in a row for one
    // geometry land in different buffers.
    if (m_uiNextRotating >= m_kRotatingBuffers.size())
        m_uiNextRotating = 0;
    Buffer& buffer = *m_kRotatingBuffers[m_uiNextRotating];
    NiDX9GroupData::Stream& stream = *m_kRotatingStreams[m_uiNextRotating];
    ++m_uiNextRotating;
    if (buffer.fvf != data.m_uiFVF)
    {
        buffer.buffer.reset();
        buffer.fvf = data.m_uiFVF;
    }
    if (!Place(buffer, size, data.m_bSoftwareVP, true, stream))
        return nullptr;
    // Each stream starts at offset 0, so a single base index suits streams of different strides.
    data.m_uiBaseVertexIndex = 0;
    data.SetStream(index, &stream);
    return &stream;
}

// Only detaches the record. The space is not handed back; it is reused when the buffer starts
// again from 0.
void NiDX9DynamicGeometryGroup::FreeStream(NiDX9GroupData& data, std::uint32_t index)
{
    if (index < data.GetStreamCount())
        data.SetStream(index, nullptr);
}
