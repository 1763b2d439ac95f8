/*
 * Rasterises points, lines and circles into a byte buffer and publishes it through an engine
 * texture. Create allocates the buffer and the texture's own pixel data at equal size; drawing
 * touches only the buffer, and nothing reaches the texture until Upload copies it across. Lines
 * are clipped as a whole before they are stepped, whereas circles leave clipping to Plot, point by
 * point. Release returns to zero sizes, on which the drawing calls do nothing.
 */
#include "base/graphics/RadarTexture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureManager.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiSourceTexture.h"

namespace
{
// Region codes of the line clipping.
constexpr int32 kRadarClipLeft = 1;
constexpr int32 kRadarClipRight = 2;
// Below means a negative row and above a row past the last, by index and not as seen on screen.
// The bits combine at corners: left and above is 1 | 8 = 9.
constexpr int32 kRadarClipBelow = 4;
constexpr int32 kRadarClipAbove = 8;
// The largest texture painted: far beyond what a terrain gives, well within 32 bits.
constexpr uint64 kRadarMaxBytes = uint64{1} << 28;
} // namespace

RadarTexture::RadarTexture() = default;

RadarTexture::~RadarTexture() = default;

// Drops the old contents first, so a failed call leaves the texture empty, not with its former
// picture.
bool RadarTexture::Create(uint32 width, uint32 height)
{
    Release();
    // Computed in 64 bits because a 32-bit product could wrap below the limit. 8192 x 8192 is
    // exactly the limit and passes.
    if (width == 0 || height == 0 || uint64{width} * height * 4 > kRadarMaxBytes)
        return false;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!renderer || !renderer->GetD3DDevice())
        return false;

    // One layout on every back buffer: painting writes four bytes per pixel.
    m_spPixelData = new NiPixelData(width, height, NiPixelLayout::Rgba8888, 1);
    const std::size_t bytes = std::size_t{width} * height * 4;
    // Zeroed so that the texture is blank, not random memory, until the first Upload.
    std::memset(m_spPixelData->GetPixels(), 0, bytes);
    const NiTexture::FormatPrefs prefs(NiTexture::FormatPrefs::PIX_DEFAULT, NiTexture::FormatPrefs::NO,
                                       NiTexture::FormatPrefs::ALPHA_DEFAULT);
    m_spTexture = NiSourceTexture::Create(m_spPixelData, prefs);
    if (!m_spTexture)
    {
        Release();
        return false;
    }
    // Not static: the renderer takes every new revision of the pixels.
    m_spTexture->SetStatic(false);
    m_uiWidth = width;
    m_uiHeight = height;
    m_uiBytesPerPixel = 4;
    m_Pixels.assign(bytes, 0);
    // Set last, so that the drawing calls that test it find buffer and sizes complete.
    m_bValid = true;
    return true;
}

// The zero sizes make Plot and GetPixel reject every coordinate.
void RadarTexture::Release()
{
    m_spTexture = nullptr;
    m_spPixelData = nullptr;
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
    m_uiWidth = m_uiHeight = m_uiBytesPerPixel = 0;
    m_bValid = false;
}

NiSourceTexture* RadarTexture::GetTexture() const
{
    return m_spTexture;
}

// Each missing link, from the texture to the manager, ends in null.
IDirect3DTexture9* RadarTexture::PrepareDeviceTexture(NiTexture* texture)
{
    auto* renderer = texture ? NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer()) : nullptr;
    NiDX9TextureManager* manager = renderer ? renderer->GetTextureManager() : nullptr;
    if (!manager)
        return nullptr;
    bool created = false;
    bool mipmapped = false;
    IDirect3DBaseTexture9* base = manager->PrepareTextureForRendering(texture, created, mipmapped);
    // The type is checked before the downcast because a base texture may also be a cube or volume
    // texture.
    return base && base->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(base) : nullptr;
}

const uint8* RadarTexture::GetPixel(int32 x, int32 y) const
{
    if (x < 0 || y < 0 || static_cast<uint32>(x) >= m_uiWidth || static_cast<uint32>(y) >= m_uiHeight)
        return nullptr;
    // In a 128-wide texture, pixel (3, 2) starts at byte 4 * (3 + 2 * 128) = 1036. The pointer
    // lasts only until the next Create or Release.
    return m_Pixels.data() + std::size_t{m_uiBytesPerPixel} * (static_cast<uint32>(x) + static_cast<uint32>(y) * m_uiWidth);
}

void RadarTexture::Clear(uint8 alpha)
{
    // A released texture has 0 bytes per pixel and returns here.
    if (m_uiBytesPerPixel != 3 && m_uiBytesPerPixel != 4)
        return;
    // Cleared at every repaint of the overlay: whole pixels at a time, not byte by byte.
    if (m_uiBytesPerPixel == 3)
    {
        std::memset(m_Pixels.data(), 0, m_Pixels.size());
        return;
    }
    const uint8 black[4] = {0, 0, 0, alpha};
    uint32 pixel = 0;
    // Copying the bytes into the integer, not shifting them, keeps the order r, g, b, alpha on any
    // byte order.
    std::memcpy(&pixel, black, sizeof pixel);
    uint8* bytes = m_Pixels.data();
    for (std::size_t i = 0; i + sizeof pixel <= m_Pixels.size(); i += sizeof pixel)
        std::memcpy(bytes + i, &pixel, sizeof pixel);
}

void RadarTexture::Plot(int32 x, int32 y, RadarColor colour)
{
    // Negative values are ruled out first, since the unsigned casts would turn them into huge
    // ones.
    if (x < 0 || y < 0 || static_cast<uint32>(x) >= m_uiWidth || static_cast<uint32>(y) >= m_uiHeight)
        return;
    uint8* pixel =
        m_Pixels.data() + std::size_t{m_uiBytesPerPixel} * (static_cast<uint32>(x) + static_cast<uint32>(y) * m_uiWidth);
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
    if (m_uiBytesPerPixel == 4)
        pixel[3] = 255;
}

// Zero means inside. In a 128 x 128 texture, (-5, 130) gives 1 | 8 = 9.
int32 RadarTexture::OutCode(int32 x, int32 y) const
{
    int32 code = 0;
    if (x < 0)
        code |= kRadarClipLeft;
    else if (x > static_cast<int32>(m_uiWidth) - 1)
        code |= kRadarClipRight;
    if (y < 0)
        code |= kRadarClipBelow;
    else if (y > static_cast<int32>(m_uiHeight) - 1)
        code |= kRadarClipAbove;
    return code;
}

// Cohen-Sutherland clipping: each round moves one outside end to an edge and classifies it again,
// until both are inside or both lie beyond the same edge.
bool RadarTexture::ClipLine(int32& x0, int32& y0, int32& x1, int32& y1) const
{
    const int64 right = static_cast<int64>(m_uiWidth) - 1;
    const int64 top = static_cast<int64>(m_uiHeight) - 1;
    int32 code0 = OutCode(x0, y0);
    int32 code1 = OutCode(x1, y1);
    while (code0 | code1)
    {
        if (code0 & code1)
            return false;
        const bool first = code0 != 0;
        const int32 code = first ? code0 : code1;
        // 64 bits because the products below reach far past 32: ends a million pixels out give
        // products above 10^12.
        const int64 dx = int64{x1} - x0;
        const int64 dy = int64{y1} - y0;
        int64 x = 0;
        int64 y = 0;
        if (code & kRadarClipAbove)
        {
            // No divisor here is zero: the ends do not share this bit, so they differ along that
            // axis. For (0, 0) to (100, 200) in 128 rows, x = 100 * 127 / 200 = 63 at row 127.
            x = x0 + dx * (top - y0) / dy;
            y = top;
        }
        else if (code & kRadarClipBelow)
        {
            x = x0 + dx * (0 - y0) / dy;
            y = 0;
        }
        else if (code & kRadarClipRight)
        {
            y = y0 + dy * (right - x0) / dx;
            x = right;
        }
        else
        {
            y = y0 + dy * (0 - x0) / dx;
            x = 0;
        }
        if (first)
        {
            x0 = static_cast<int32>(x);
            y0 = static_cast<int32>(y);
            // Classified again because a point moved to the top edge may still lie left or right
            // of the texture.
            code0 = OutCode(x0, y0);
        }
        else
        {
            x1 = static_cast<int32>(x);
            y1 = static_cast<int32>(y);
            code1 = OutCode(x1, y1);
        }
    }
    return true;
}

void RadarTexture::DrawLine(int32 x0, int32 y0, int32 x1, int32 y1, RadarColor colour)
{
    if (!m_bValid || !ClipLine(x0, y0, x1, y1))
        return;
    const int32 dx = std::abs(x1 - x0);
    const int32 dy = std::abs(y1 - y0);
    const int32 sx = x0 < x1 ? 1 : -1;
    const int32 sy = y0 < y1 ? 1 : -1;
    // Steps along the longer axis so that the line has no gaps; the other branch is the same with
    // the axes swapped.
    if (dx >= dy)
    {
        // From (0, 0) to (4, 2) the error starts at 0 and the pixels are (0, 0), (1, 0), (2, 1),
        // (3, 1), (4, 2).
        int32 error = 2 * dy - dx;
        for (int32 x = x0, y = y0; x != x1; x += sx)
        {
            Plot(x, y, colour);
            if (error > 0)
            {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
        }
    }
    else
    {
        int32 error = 2 * dx - dy;
        for (int32 y = y0, x = x0; y != y1; y += sy)
        {
            Plot(x, y, colour);
            if (error > 0)
            {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
        }
    }
    // The loops stop before the end point; this draws it, and is the only pixel when both ends
    // coincide.
    Plot(x1, y1, colour);
}

void RadarTexture::DrawCircle(int32 cx, int32 cy, int32 radius, RadarColor colour)
{
    // The bound on the radius also bounds the loop: at most 256 for a 128 x 128 texture.
    if (!m_bValid || radius < 0 || radius > static_cast<int32>(std::max(m_uiWidth, m_uiHeight)) * 2)
        return;
    int32 x = 0;
    int32 y = radius;
    // Walks one eighth of the circle and mirrors it. Radius 2 starts at -5, plots (0, 2), goes to
    // 7, plots (1, 2) and ends with x = 2 past y = 1.
    int32 decision = 3 - 4 * radius;
    while (x < y)
    {
        const int32 points[8][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}, {y, x}, {-y, x}, {y, -x}, {-y, -x}};
        for (const auto& p : points)
            Plot(cx + p[0], cy + p[1], colour);
        if (decision < 0)
            decision += 8 * x + 12;
        else
        {
            decision += 8 * (x - y) + 20;
            --y;
        }
        ++x;
    }
    // On the diagonal the eight mirrored points fall into four, so they are drawn here. Radius 1
    // needs this for its corners, giving a ring of eight pixels; radius 0 draws just the centre.
    if (x == y)
    {
        Plot(cx + x, cy + y, colour);
        Plot(cx - x, cy + y, colour);
        Plot(cx + x, cy - y, colour);
        Plot(cx - x, cy - y, colour);
    }
}

void RadarTexture::Upload()
{
    if (!m_bValid || !m_spPixelData)
        return;
    // Both buffers were sized by Create as width * height * 4, so m_Pixels must not be resized
    // elsewhere.
    std::memcpy(m_spPixelData->GetPixels(), m_Pixels.data(), m_Pixels.size());
    // Marked after the copy, so that the new revision stands for the finished pixels.
    m_spPixelData->MarkAsChanged();
}
