// The recording device's surfaces at work: copies between them (UpdateSurface, StretchRect,
// GetRenderTargetData) and the render targets and depth surface it draws into.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingSurface.h"

// Copies a rectangle from a system memory surface to a default pool surface of the same format,
// without scaling or conversion. The checks run in two groups, first the surfaces and then the
// geometry, and no byte is written unless both pass.
HRESULT RecordingDevice::UpdateSurface(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                       IDirect3DSurface9* destination, const win32::POINT* destPoint)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    // Find must recognise the pointer as a surface before the cast; a null or unknown pointer
    // becomes null here and is refused below.
    auto* from = Find(source, Kind::Surface) ? static_cast<RecordingSurface*>(source) : nullptr;
    auto* to = Find(destination, Kind::Surface) ? static_cast<RecordingSurface*>(destination) : nullptr;
    if (!from || !to || from == to)
        result = D3DERR_INVALIDCALL;
    else
    {
        const D3DSURFACE_DESC& s = from->Desc();
        const D3DSURFACE_DESC& d = to->Desc();
        // With no rectangle given, the whole source is copied, and with no point given it lands at
        // the destination's origin.
        win32::RECT rect{0, 0, static_cast<std::int32_t>(s.Width), static_cast<std::int32_t>(s.Height)};
        if (sourceRect)
            rect = *sourceRect;
        const win32::POINT point = destPoint ? *destPoint : win32::POINT();
        const d3d9::FormatInfo* info = d3d9::FindFormat(s.Format);
        const bool blocks = info && info->blockBytes;
        // Block formats store squares of 4 by 4 pixels, so a copy can start at a block's edge
        // alone: left = 8 passes and left = 6 is refused. Formats without blocks may start
        // anywhere.
        const auto aligned = [blocks](std::int64_t value) { return !blocks || value % 4 == 0; };
        // A locked surface on either side is refused, because its bytes are in the caller's hands
        // until it is unlocked.
        if (s.Pool != D3DPOOL_SYSTEMMEM || d.Pool != D3DPOOL_DEFAULT || s.Format != d.Format ||
            s.MultiSampleType != D3DMULTISAMPLE_NONE || d.MultiSampleType != D3DMULTISAMPLE_NONE ||
            d3d9::IsDepthFormat(s.Format) || from->IsLocked() || to->IsLocked())
            result = D3DERR_INVALIDCALL;
        else if (rect.left < 0 || rect.top < 0 || rect.left >= rect.right || rect.top >= rect.bottom ||
                 rect.right > static_cast<std::int64_t>(s.Width) ||
                 rect.bottom > static_cast<std::int64_t>(s.Height) || point.x < 0 || point.y < 0 ||
                 std::int64_t{point.x} + rect.right - rect.left > static_cast<std::int64_t>(d.Width) ||
                 std::int64_t{point.y} + rect.bottom - rect.top > static_cast<std::int64_t>(d.Height) ||
                 !aligned(rect.left) || !aligned(rect.top) || !aligned(point.x) || !aligned(point.y))
            result = D3DERR_INVALIDCALL;
        else
        {
            // The rectangle is known to be positive and inside both surfaces by now, so the casts
            // to unsigned lose nothing. Row sizes and row counts are asked of the format because a
            // row of a block format is a row of blocks, not of pixels.
            const auto width = static_cast<std::uint32_t>(rect.right - rect.left);
            const auto height = static_cast<std::uint32_t>(rect.bottom - rect.top);
            const std::uint32_t rowBytes = d3d9::RowBytes(s.Format, width);
            const std::uint32_t rows = d3d9::RowCount(s.Format, height);
            const std::uint8_t* src = from->Bits() + from->OffsetOf(static_cast<std::uint32_t>(rect.left),
                                                                    static_cast<std::uint32_t>(rect.top));
            std::uint8_t* dst = to->Bits() + to->OffsetOf(static_cast<std::uint32_t>(point.x),
                                                          static_cast<std::uint32_t>(point.y));
            // Each side has its own pitch, so the rows are copied one at a time. The pitch moves
            // between rows, while rowBytes limits the copy to the rectangle and leaves the pixels
            // beside it alone.
            for (std::uint32_t row = 0; row < rows; ++row)
                std::memcpy(dst + std::size_t{row} * to->Pitch(), src + std::size_t{row} * from->Pitch(),
                            rowBytes);
        }
    }
    m_transcript.Write(D3DTranscript::Call::UpdateSurface,
                       [&](Line& line)
                       {
                           line.Word(NameOf(source)).Rect(sourceRect).Word(NameOf(destination));
                           line.Word(destPoint
                                         ? std::to_string(destPoint->x) + "," + std::to_string(destPoint->y)
                                         : "origin");
                           line.Result(result);
                       });
    return result;
}

namespace
{
// Formats a stretch converts between: equal ones, and the two 32-bit colour layouts.
bool Convertible(D3DFORMAT from, D3DFORMAT to)
{
    // The two layouts differ just in whether the fourth byte counts as alpha, so the colour bytes
    // can move across unchanged.
    const auto colour32 = [](D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; };
    return from == to || (colour32(from) && colour32(to));
}

// Each target pixel from the source point under its centre; linear averages the four around
// it by their distances.
void StretchScaled(RecordingSurface& from, RecordingSurface& to, const win32::RECT& s, const win32::RECT& d,
                   bool linear, bool opaque)
{
    // Source texels per target pixel: a source 4 wide on a target 2 wide gives 2, and the reverse
    // gives 0.5. The target rectangle must not be empty, or this would divide by zero; StretchRect
    // checks that.
    const float sx = float(s.right - s.left) / float(d.right - d.left);
    const float sy = float(s.bottom - s.top) / float(d.bottom - d.top);
    // A 32-bit source: each texel four bytes along its row; edges clamp.
    const std::uint8_t* bits = from.Bits();
    // The distance in bytes from one source row to the next, taken from the offsets of two
    // neighbouring rows.
    const std::size_t pitch = from.OffsetOf(0, 1) - from.OffsetOf(0, 0);
    // The clamp is to the source rectangle, not to the whole surface, so pixels just outside the
    // rectangle do not bleed into the edges of the result.
    const auto at = [&](std::int32_t x, std::int32_t y)
    {
        return bits + std::size_t(std::clamp(y, s.top, s.bottom - 1)) * pitch +
               std::size_t(std::clamp(x, s.left, s.right - 1)) * 4;
    };
    // Where each target column and row samples, worked out once: the first texel and the
    // weight of the next.
    struct Sample
    {
        std::int32_t first;
        float weight;
    };
    // Splits a position, counted from texel centres, into a texel and the weight of its neighbour.
    // Without linear filtering the nearest texel takes all the weight.
    const auto sample = [&](float position)
    {
        if (!linear)
            return Sample{std::int32_t(std::lround(position)), 0.0f};
        // Floor is needed because positions can be negative at the left and top edges. For -0.25
        // it gives texel -1 with weight 0.75; a plain cast would give texel 0 with weight -0.25.
        const auto first = std::int32_t(std::floor(position));
        return Sample{first, position - float(first)};
    };
    std::vector<Sample> columns(std::size_t(d.right - d.left)), rows(std::size_t(d.bottom - d.top));
    // The half added and the half taken away move between pixel edges and pixel centres. Going
    // from 2 texels to 4 pixels, sx is 0.5, and the four columns sample at -0.25, 0.25, 0.75 and
    // 1.25. The first and last have a neighbour outside the rectangle, which the clamp in at()
    // turns back into the edge texel.
    for (std::int32_t x = d.left; x < d.right; ++x)
        columns[std::size_t(x - d.left)] = sample(float(s.left) + (float(x - d.left) + 0.5f) * sx - 0.5f);
    for (std::int32_t y = d.top; y < d.bottom; ++y)
        rows[std::size_t(y - d.top)] = sample(float(s.top) + (float(y - d.top) + 0.5f) * sy - 0.5f);
    for (std::int32_t y = d.top; y < d.bottom; ++y)
    {
        const Sample row = rows[std::size_t(y - d.top)];
        const float fy = row.weight;
        for (std::int32_t x = d.left; x < d.right; ++x)
        {
            const Sample column = columns[std::size_t(x - d.left)];
            const float fx = column.weight;
            std::uint8_t* out = to.Bits() + to.OffsetOf(std::uint32_t(x), std::uint32_t(y));
            // The four texels around the sample: the first digit steps along x, the second along
            // y. With point sampling p00 alone is used.
            const std::uint8_t* p00 = at(column.first, row.first);
            const std::uint8_t* p10 = at(column.first + 1, row.first);
            const std::uint8_t* p01 = at(column.first, row.first + 1);
            const std::uint8_t* p11 = at(column.first + 1, row.first + 1);
            for (int c = 0; c < 4; ++c)
            {
                float value = float(p00[c]);
                if (linear)
                    value = (float(p00[c]) * (1 - fx) + float(p10[c]) * fx) * (1 - fy) +
                            (float(p01[c]) * (1 - fx) + float(p11[c]) * fx) * fy;
                // Rounded half away from zero as lround does; the value is never
                // negative, and its fraction is exact.
                const auto whole = std::int32_t(value);
                // For example 127.5 has whole 127 and a fraction of 0.5, and becomes 128, while
                // 127.25 stays 127.
                const std::int32_t rounded = whole + (value - float(whole) >= 0.5f ? 1 : 0);
                out[c] = std::uint8_t(std::min(rounded, 255));
                // The fourth byte of both 32-bit layouts in memory is the alpha. An X8R8G8B8
                // source has no meaningful value there, so the target gets full alpha in place of
                // whatever was interpolated.
                if (c == 3 && opaque)
                    out[c] = 255;
            }
        }
    }
}

// A stretch between 32-bit surfaces, converting the alpha of an opaque source.
void StretchPixels(RecordingSurface& from, RecordingSurface& to, const win32::RECT& s, const win32::RECT& d,
                   std::uint32_t filter)
{
    const bool opaque = from.Desc().Format == D3DFMT_X8R8G8B8;
    const d3d9::FormatInfo* target = d3d9::FindFormat(to.Desc().Format);
    const std::uint32_t width = std::uint32_t(d.right - d.left);
    std::uint8_t pixel[16];
    // The target's format is tested before the source is asked for its single pixel, so pixel is
    // filled in and used just for layouts of four bytes.
    if (target && target->bits == 32 && !target->blockBytes && from.UniformPixel(pixel))
    {
        // A source of one colour (only cleared so far, as every target of a device that
        // draws nothing) gives that colour under any scale or filter: the target area
        // is filled with it when something reads it, not now.
        if (opaque)
            pixel[3] = 255;
        to.FillPixels(d, pixel);
    }
    else if (s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top && target &&
             target->bits == 32 && !target->blockBytes)
    {
        // Unscaled, each pixel samples its own source texel whatever the filter: the rows
        // are copied as they are.
        for (std::int32_t y = 0; y < d.bottom - d.top; ++y)
        {
            // Source and target offsets are worked out anew for each row, so the two surfaces may
            // differ in pitch and the two rectangles in position.
            std::uint8_t* out = to.Bits() + to.OffsetOf(std::uint32_t(d.left), std::uint32_t(d.top + y));
            std::memcpy(out, from.Bits() + from.OffsetOf(std::uint32_t(s.left), std::uint32_t(s.top + y)),
                        std::size_t{width} * 4);
            // The copy brought the source's fourth byte along, so an opaque source needs its alpha
            // set afterwards: for x = 2 that is byte 11 of the row.
            if (opaque)
                for (std::uint32_t x = 0; x < width; ++x)
                    out[4 * x + 3] = 255;
        }
    }
    else
        StretchScaled(from, to, s, d, filter == D3DTEXF_LINEAR, opaque);
}
} // namespace

// Checks the surfaces, filter and rectangles, then leaves the pixels to StretchPixels. The
// transcript gets the caller's rectangles as they were passed, so a null one is not replaced there
// by the full size worked out for s and d.
HRESULT RecordingDevice::StretchRect(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                     IDirect3DSurface9* destination, const win32::RECT* destRect,
                                     std::uint32_t filter)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    auto* from = Find(source, Kind::Surface) ? static_cast<RecordingSurface*>(source) : nullptr;
    auto* to = Find(destination, Kind::Surface) ? static_cast<RecordingSurface*>(destination) : nullptr;
    win32::RECT s{}, d{};
    // The descriptions can be read just when both surfaces were found. Otherwise s and d stay
    // zero, and the check below refuses the call before it looks at them.
    if (from && to)
    {
        s = sourceRect
                ? *sourceRect
                : win32::RECT{0, 0, std::int32_t(from->Desc().Width), std::int32_t(from->Desc().Height)};
        d = destRect ? *destRect
                     : win32::RECT{0, 0, std::int32_t(to->Desc().Width), std::int32_t(to->Desc().Height)};
    }
    // A rectangle must have a positive width and height and lie wholly within its surface; its
    // right and bottom edges may equal the size. This also rules out reversed rectangles, which
    // means no mirroring.
    const auto inside = [](const win32::RECT& r, const D3DSURFACE_DESC& desc)
    {
        return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
               r.right <= std::int64_t{desc.Width} && r.bottom <= std::int64_t{desc.Height};
    };
    // The null tests stand first because the later ones dereference both surfaces. The filter can
    // be none, point or linear, numbered 0 to 2.
    if (!from || !to || from == to || filter > D3DTEXF_LINEAR || from->Desc().Pool != D3DPOOL_DEFAULT ||
        !(to->Desc().Usage & D3DUSAGE_RENDERTARGET) || d3d9::IsDepthFormat(from->Desc().Format) ||
        d3d9::IsDepthFormat(to->Desc().Format) || !Convertible(from->Desc().Format, to->Desc().Format) ||
        from->IsLocked() || to->IsLocked() || !inside(s, from->Desc()) || !inside(d, to->Desc()))
        result = D3DERR_INVALIDCALL;
    else if (const d3d9::FormatInfo* info = d3d9::FindFormat(from->Desc().Format);
             info && info->bits == 32 && !info->blockBytes)
        StretchPixels(*from, *to, s, d, filter);
    m_transcript.Write(
        D3DTranscript::Call::StretchRect,
        [&](Line& line)
        {
            line.Word(NameOf(source)).Rect(sourceRect).Word(NameOf(destination)).Rect(destRect);
            line.Number(filter).Result(result);
        });
    return result;
}

// --- targets -----------------------------------------------------------------------------------

HRESULT RecordingDevice::SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    // A null surface and an unknown one both end up as a null target, so the next check needs
    // surface as well to tell them apart.
    auto* target = Find(surface, Kind::Surface) ? static_cast<RecordingSurface*>(surface) : nullptr;
    // Slot 0 must keep a target, while the other slots can be emptied with null. A surface that
    // was not made as a render target is refused in any slot.
    if (index >= MaxRenderTargets() || (index == 0 && !surface) || (surface && !target) ||
        (target && !(target->Desc().Usage & D3DUSAGE_RENDERTARGET)))
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        m_renderTargets[index] = target;
        // A new first target resets the viewport to all of it.
        if (index == 0)
        {
            // For index 0 the check above has ruled out a null target, so it can be dereferenced
            // here. Binding a 640 by 480 target gives a viewport and a scissor rectangle from 0, 0
            // to 640, 480, and whatever the caller had set before is lost. A caller with its own
            // viewport must set it after the target.
            m_viewport = D3DVIEWPORT9();
            m_viewport.Width = target->Desc().Width;
            m_viewport.Height = target->Desc().Height;
            m_scissor = {0, 0, static_cast<std::int32_t>(target->Desc().Width),
                         static_cast<std::int32_t>(target->Desc().Height)};
        }
    }
    m_transcript.Write(D3DTranscript::Call::SetRenderTarget,
                       [&](Line& line) { line.Number(index).Word(NameOf(surface)).Result(result); });
    return result;
}

HRESULT RecordingDevice::GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    // The index is held below 4 before the array is read, since the test against MaxRenderTargets
    // comes a line later.
    RecordingSurface* target = index < 4 ? m_renderTargets[index] : nullptr;
    // An index the device does not have is an invalid call; a valid slot with nothing bound is
    // D3DERR_NOTFOUND, so a caller can tell the two apart.
    if (!surface || index >= MaxRenderTargets())
        result = D3DERR_INVALIDCALL;
    else if (!target)
        result = D3DERR_NOTFOUND;
    // On failure the caller's pointer is set to null, not left with its old value.
    if (surface)
        *surface = result == D3D_OK ? target : nullptr;
    // The caller gets its own reference and must release it, as COM asks of every getter that
    // hands out an interface.
    if (result == D3D_OK)
        target->AddRef();
    m_transcript.Write(D3DTranscript::Call::GetRenderTarget,
                       [&](Line& line) { line.Number(index).Made(result, target ? target->GetName() : ""); });
    return result;
}

HRESULT RecordingDevice::GetBackBuffer(std::uint32_t swapChain, std::uint32_t index, D3DBACKBUFFER_TYPE type,
                                       IDirect3DSurface9** surface)
{
    auto lock = Guard();
    // There is one swap chain, number 0, and no stereo buffers, so any other chain or type finds
    // nothing. The index is compared with the size of m_backBuffers before it is used.
    RecordingSurface* found =
        swapChain == 0 && type == D3DBACKBUFFER_TYPE_MONO && index < m_backBuffers.size()
            ? m_backBuffers[index].get()
            : nullptr;
    const HRESULT result = surface && found ? D3D_OK : D3DERR_INVALIDCALL;
    // A failed search leaves found null, so the caller's pointer is cleared by the same
    // assignment.
    if (surface)
        *surface = found;
    if (result == D3D_OK)
        found->AddRef();
    m_transcript.Write(D3DTranscript::Call::GetBackBuffer,
                       [&](Line& line)
                       {
                           line.Number(swapChain).Number(index).Number(type);
                           line.Made(result, found ? found->GetName() : "");
                       });
    return result;
}

// Reads a render target back into system memory. Both surfaces must have the same size and format,
// because the copy takes the whole surface and neither scales nor converts.
HRESULT RecordingDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    auto lock = Guard();
    auto* from = Find(renderTarget, Kind::Surface) ? static_cast<RecordingSurface*>(renderTarget) : nullptr;
    auto* to = Find(destination, Kind::Surface) ? static_cast<RecordingSurface*>(destination) : nullptr;
    HRESULT result = D3D_OK;
    if (!from || !to || from == to)
        result = D3DERR_INVALIDCALL;
    else
    {
        const D3DSURFACE_DESC& s = from->Desc();
        const D3DSURFACE_DESC& d = to->Desc();
        // The pools run opposite to UpdateSurface: from the default pool to system memory. A
        // multisampled source is refused, as it has several samples to a pixel and no single one
        // to copy.
        if (!(s.Usage & D3DUSAGE_RENDERTARGET) || s.Pool != D3DPOOL_DEFAULT || d.Pool != D3DPOOL_SYSTEMMEM ||
            s.Format != d.Format || s.Width != d.Width || s.Height != d.Height ||
            s.MultiSampleType != D3DMULTISAMPLE_NONE || from->IsLocked() || to->IsLocked())
            result = D3DERR_INVALIDCALL;
        else
        {
            // Nothing is drawn here, so the target holds its clears alone.
            const std::uint32_t rowBytes = d3d9::RowBytes(s.Format, s.Width);
            const std::uint32_t rows = d3d9::RowCount(s.Format, s.Height);
            const std::uint8_t* src = from->Bits();
            std::uint8_t* dst = to->Bits();
            // The pitches may differ, so the copy goes row by row and leaves any padding at the
            // end of a destination row untouched.
            for (std::uint32_t row = 0; row < rows; ++row)
                std::memcpy(dst + std::size_t{row} * to->Pitch(), src + std::size_t{row} * from->Pitch(),
                            rowBytes);
        }
    }
    m_transcript.Write(D3DTranscript::Call::GetRenderTargetData, [&](Line& line)
                       { line.Word(NameOf(renderTarget)).Word(NameOf(destination)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    auto lock = Guard();
    auto* depth = Find(surface, Kind::Surface) ? static_cast<RecordingSurface*>(surface) : nullptr;
    // Null is accepted and takes the depth surface away. A pointer that is not null must be a
    // known surface made with depth-stencil usage; if not, the one bound before stays.
    const HRESULT result =
        surface && (!depth || !(depth->Desc().Usage & D3DUSAGE_DEPTHSTENCIL)) ? D3DERR_INVALIDCALL : D3D_OK;
    if (result == D3D_OK)
        m_depthStencil = depth;
    m_transcript.Write(D3DTranscript::Call::SetDepthStencilSurface,
                       [&](Line& line) { line.Word(NameOf(surface)).Result(result); });
    return result;
}

HRESULT RecordingDevice::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    if (!surface)
        result = D3DERR_INVALIDCALL;
    else if (!m_depthStencil)
        result = D3DERR_NOTFOUND;
    if (surface)
        *surface = result == D3D_OK ? m_depthStencil : nullptr;
    // Success implies that m_depthStencil is not null, so the reference can be added without
    // another test.
    if (result == D3D_OK)
        m_depthStencil->AddRef();
    m_transcript.Write(D3DTranscript::Call::GetDepthStencilSurface, [&](Line& line)
                       { line.Made(result, m_depthStencil ? m_depthStencil->GetName() : ""); });
    return result;
}
