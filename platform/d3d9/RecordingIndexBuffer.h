#pragma once
#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/RecordingBuffer.h"

class RecordingIndexBuffer : public RecordingBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>
{
public:
    RecordingIndexBuffer(RecordingDevice& device, std::string name, const D3DINDEXBUFFER_DESC& desc)
        : RecordingBuffer(device, RecordingDevice::Kind::IndexBuffer, std::move(name), desc)
    {
    }

    // The lowest and highest of count indices from start (in range), kept until the buffer is
    // locked again: a batch draws the same long index list frame after frame.
    void IndexRange(std::uint32_t start, std::uint64_t count, std::uint32_t& lowest, std::uint32_t& highest)
    {
        const bool wide = GetBufferDesc().Format == D3DFMT_INDEX32;
        if (!m_range.valid || m_range.locks != LocksTaken() || m_range.start != start || m_range.count != count)
        {
            d3d9::IndexRange(Bytes() + std::size_t{start} * (wide ? 4 : 2), wide, count, m_range.lowest,
                             m_range.highest);
            m_range = {true, LocksTaken(), start, count, m_range.lowest, m_range.highest};
        }
        lowest = m_range.lowest;
        highest = m_range.highest;
    }

private:
    struct Range
    {
        bool valid = false;
        std::uint64_t locks = 0;
        std::uint32_t start = 0;
        std::uint64_t count = 0;
        std::uint32_t lowest = 0;
        std::uint32_t highest = 0;
    };
    Range m_range;
};
