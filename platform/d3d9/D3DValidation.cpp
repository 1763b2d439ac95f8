/*
 * Works out the sizes, counts and ranges that Direct3D arguments are checked against, and reads
 * vertex declarations into a list. The functions keep no state and do not call one another, apart
 * from IndexRange, which picks the index width for the template that scans the data.
 */
#include "platform/d3d9/D3DValidation.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace d3d9
{
// The shorter side may shift down to 0 while the longer goes on, which the > 1 tests allow. 800 x
// 600 runs through widths 800, 400, 200, 100, 50, 25, 12, 6, 3, 1 and gives 10.
std::uint32_t FullMipCount(std::uint32_t width, std::uint32_t height)
{
    std::uint32_t levels = 1;
    while (width > 1 || height > 1)
    {
        width >>= 1;
        height >>= 1;
        ++levels;
    }
    return levels;
}

std::uint64_t PrimitiveVertexCount(std::uint32_t type, std::uint32_t primitives)
{
    // Widening to 64 bits before the arithmetic keeps it exact: 1,500,000,000 list triangles give
    // 4,500,000,000, which 32 bits cannot hold.
    switch (type)
    {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return std::uint64_t{primitives} * 2;
    case D3DPT_LINESTRIP:
        return std::uint64_t{primitives} + 1;
    case D3DPT_TRIANGLELIST:
        return std::uint64_t{primitives} * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return std::uint64_t{primitives} + 2;
    default:
        return 0;
    }
}

HRESULT ReadDeclaration(const D3DVERTEXELEMENT9* elements, std::uint32_t maxStreams,
                        std::vector<D3DVERTEXELEMENT9>& list)
{
    list.clear();
    bool ended = false;
    for (std::uint32_t i = 0; i < MAXD3DDECLLENGTH && !ended; ++i)
    {
        // Elements are read one by one up to the marker, so a short array needs only its marker,
        // not the full length.
        const D3DVERTEXELEMENT9& e = elements[i];
        if (e.Stream == 0xFF && e.Type == D3DDECLTYPE_UNUSED)
            ended = true;
        else
            list.push_back(e);
    }
    // On failure list still holds the elements read so far; it is meaningful only after D3D_OK.
    if (!ended)
        return D3DERR_INVALIDCALL;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const D3DVERTEXELEMENT9& e = list[i];
        if (e.Stream >= maxStreams || e.Type >= D3DDECLTYPE_UNUSED || e.Method > D3DDECLMETHOD_LOOKUPPRESAMPLED ||
            e.Usage > D3DDECLUSAGE_SAMPLE)
            return D3DERR_INVALIDCALL;
        for (std::size_t j = 0; j < i; ++j)
            if (list[j].Usage == e.Usage && list[j].UsageIndex == e.UsageIndex)
                return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

namespace
{
// Eight independent lanes: a draw checks every index it reads, thousands of them for a batch
// of sprites, and one running minimum would serialise the whole list.
template <class Index> void IndexRangeOf(const std::uint8_t* indices, std::uint64_t count, std::uint32_t& lowest,
                                         std::uint32_t& highest)
{
    constexpr std::uint64_t kLanes = 8;
    Index low[kLanes], high[kLanes];
    std::fill(std::begin(low), std::end(low), std::numeric_limits<Index>::max());
    std::fill(std::begin(high), std::end(high), Index{0});
    std::uint64_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        // Copied out first, since a byte pointer need not be aligned for Index.
        Index block[kLanes];
        std::memcpy(block, indices + i * sizeof(Index), sizeof block);
        for (std::uint64_t k = 0; k < kLanes; ++k)
        {
            low[k] = std::min(low[k], block[k]);
            high[k] = std::max(high[k], block[k]);
        }
    }
    // Leftovers share lane 0: of 19 indices, 16 go through two blocks and 3 through here.
    for (; i < count; ++i)
    {
        Index index;
        std::memcpy(&index, indices + i * sizeof(Index), sizeof index);
        low[0] = std::min(low[0], index);
        high[0] = std::max(high[0], index);
    }
    // An empty list leaves lowest above highest, which no real range does.
    lowest = 0xFFFFFFFFu;
    highest = 0;
    if (count == 0)
        return;
    lowest = *std::min_element(std::begin(low), std::end(low));
    highest = *std::max_element(std::begin(high), std::end(high));
}
} // namespace

void IndexRange(const std::uint8_t* indices, bool wide, std::uint64_t count, std::uint32_t& lowest,
                std::uint32_t& highest)
{
    if (wide)
        IndexRangeOf<std::uint32_t>(indices, count, lowest, highest);
    else
        IndexRangeOf<std::uint16_t>(indices, count, lowest, highest);
}
} // namespace d3d9
