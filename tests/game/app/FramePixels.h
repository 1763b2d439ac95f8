#pragma once
// The picture tests' probe of a captured frame: the mean colour of the 5 x 5 pixels about a
// point, clipped to the frame.
#include <algorithm>
#include <cstring>

#include "engine/main/NiPixelData.h"

namespace apptest
{
struct Pixel
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// Black for a frame that is not 32 bits a pixel or a point with no pixel about it.
inline Pixel MeanColourAbout(const NiPixelData& frame, int cx, int cy)
{
    if (frame.GetLayout().GetBytesPerPixel() != 4)
        return Pixel();
    const int width = int(frame.GetWidth());
    const int height = int(frame.GetHeight());
    int sum[3] = {};
    int count = 0;
    for (int y = std::max(0, cy - 2); y <= std::min(height - 1, cy + 2); ++y)
        for (int x = std::max(0, cx - 2); x <= std::min(width - 1, cx + 2); ++x)
        {
            uint32 value = 0;
            std::memcpy(&value, frame.GetPixels(0) + (std::size_t(y) * width + x) * 4u, 4);
            for (unsigned c = 0; c < 3; ++c)
            {
                const uint32 mask = frame.GetLayout().GetMask(c);
                uint32 shift = 0;
                while (mask && !((mask >> shift) & 1))
                    ++shift;
                sum[c] += int((value & mask) >> shift);
            }
            ++count;
        }
    if (count == 0)
        return Pixel();
    return Pixel{sum[0] / count, sum[1] / count, sum[2] / count};
}
} // namespace apptest
