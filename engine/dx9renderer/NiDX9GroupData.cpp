/*
 * Keeps a slot and a stride for each stream, and hands streams back to the group when the list
 * shrinks or the record dies. Slots emptied by ForgetStreams are skipped, so they give nothing
 * back.
 */
#include "engine/dx9renderer/NiDX9GroupData.h"

#include "engine/dx9renderer/NiDX9GeometryGroup.h"

NiDX9GroupData::~NiDX9GroupData()
{
    SetStreamCount(0);
    ReleaseIndexBuffer();
}

void NiDX9GroupData::SetStreamCount(std::uint32_t count)
{
    // Counting down with index - 1 keeps the unsigned index from wrapping: going from three
    // streams to one frees stream 2, then stream 1.
    for (auto index = static_cast<std::uint32_t>(m_kStreams.size()); index > count; --index)
        if (m_kStreams[index - 1] && m_pkGroup)
            m_pkGroup->FreeStream(*this, index - 1);
    m_kStreams.resize(count, nullptr);
    m_kStrides.resize(count, 0);
}

bool NiDX9GroupData::HasAllStreams() const
{
    if (m_kStreams.empty())
        return false;
    for (const Stream* stream : m_kStreams)
        if (!stream || !stream->m_pkBuffer)
            return false;
    return true;
}

void NiDX9GroupData::ReleaseIndexBuffer()
{
    m_uiIndexCount = 0;
    m_pkIndexBuffer.reset();
}

void NiDX9GroupData::ForgetStreams()
{
    for (Stream*& stream : m_kStreams)
        stream = nullptr;
}
