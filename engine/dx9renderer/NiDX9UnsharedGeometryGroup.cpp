/*
 * Gives every stream a managed vertex buffer of its own, sized stride times vertex count, and
 * releases the buffer with the stream. Both allocation methods share one path and differ only in
 * the memory handed to CreateBuffer. The record's stride, vertex count and FVF must be set first,
 * because the buffer is made from them.
 */
#include "engine/dx9renderer/NiDX9UnsharedGeometryGroup.h"

NiDX9UnsharedGeometryGroup::~NiDX9UnsharedGeometryGroup() = default;

NiDX9GroupData::Stream* NiDX9UnsharedGeometryGroup::AllocateStream(NiDX9GroupData& data, std::uint32_t index)
{
    return AllocateStreamOver(data, index, nullptr);
}

NiDX9GroupData::Stream* NiDX9UnsharedGeometryGroup::AllocateStreamOver(NiDX9GroupData& data, std::uint32_t index,
                                                                       std::shared_ptr<void> memory)
{
    if (index >= data.GetStreamCount())
        return nullptr;
    const std::uint32_t size = data.m_kStrides[index] * data.m_uiVertexCount;
    // A zero stride or vertex count gives no stream.
    if (size == 0)
        return nullptr;
    const std::uint32_t usage = D3DUSAGE_WRITEONLY | (data.m_bSoftwareVP ? D3DUSAGE_SOFTWAREPROCESSING : 0u);
    IDirect3DVertexBuffer9* buffer = CreateBuffer(size, usage, data.m_uiFVF, D3DPOOL_MANAGED, std::move(memory));
    if (!buffer)
        return nullptr;
    auto* stream = new NiDX9GroupData::Stream();
    stream->m_pkBuffer = buffer;
    stream->m_uiSize = size;
    // The slot's former stream is not freed here, so FreeStream has to run first.
    data.SetStream(index, stream);
    return stream;
}

void NiDX9UnsharedGeometryGroup::FreeStream(NiDX9GroupData& data, std::uint32_t index)
{
    NiDX9GroupData::Stream* stream = data.GetStream(index);
    if (!stream)
        return;
    // The slot is cleared first, so the record never points at a deleted stream.
    data.SetStream(index, nullptr);
    if (stream->m_pkBuffer)
        stream->m_pkBuffer->Release();
    delete stream;
}
