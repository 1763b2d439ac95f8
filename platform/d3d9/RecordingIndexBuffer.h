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
    // locked again: a batch draws the same long index list frame after frame, one page fuller
    // than another, so a few ranges are kept side by side.
    void IndexRange(std::uint32_t start, std::uint64_t count, std::uint32_t& lowest, std::uint32_t& highest)
    {
        for (const Range& range : m_ranges)
            if (range.valid && range.locks == LocksTaken() && range.start == start && range.count == count)
            {
                lowest = range.lowest;
                highest = range.highest;
                return;
            }
        const bool wide = GetBufferDesc().Format == D3DFMT_INDEX32;
        d3d9::IndexRange(Bytes() + std::size_t{start} * (wide ? 4 : 2), wide, count, lowest, highest);
        m_ranges[m_uNextRange] = {true, LocksTaken(), start, count, lowest, highest};
        m_uNextRange = (m_uNextRange + 1) % kRanges;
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
    static constexpr std::uint32_t kRanges = 4;
    Range m_ranges[kRanges];
    std::uint32_t m_uNextRange = 0;
};
