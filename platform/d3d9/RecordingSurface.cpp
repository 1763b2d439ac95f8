/*
 * Holds a surface's pixels in one zeroed block and puts off writing clears and fills into it. They
 * queue in call order until ApplyClears writes them out; one that covers the whole surface
 * replaces the queue, and while it is the only entry UniformPixel can tell the colour without
 * reading memory. A lock hands out a pointer into the block, one lock at a time. LockRect and
 * UnlockRect take the device's guard and record the result around LockBits and UnlockBits, which
 * do neither. A surface with a container passes its reference counting on to it.
 */
#include "platform/d3d9/RecordingSurface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/win32/VirtualMemory.h"

namespace
{
// Clears kept unwritten before they are written anyway, so that a surface cleared piece by
// piece and never read keeps a bounded list.
constexpr std::size_t kMaxPendingClears = 16;
// Smaller surfaces share the heap's pages.
constexpr std::size_t kSystemBlock = 64u << 10;

// A surface drawn into may never be read (a headless back buffer or depth buffer): a large
// one comes straight from the system, zero pages untouched until a clear or a lock needs
// them. Any other surface is written whole as it is filled (a texture's levels, a copy read
// back), and takes the heap's pages, which the heap's large pages back at less cost.
bool FromSystem(const D3DSURFACE_DESC& desc)
{
    // The limit itself counts as large: 64 rows of 1024 bytes make 65536, which is exactly
    // kSystemBlock.
    return RecordingSurface::SizeOf(desc.Format, desc.Width, desc.Height) >= kSystemBlock &&
           (desc.Usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
}
} // namespace

// The deleter carries the block's size and origin, because each allocator's memory must go back to
// the one it came from.
void RecordingSurface::FreeBits::operator()(std::uint8_t* bits) const
{
    if (system)
        win32::VirtualFree(bits, bytes);
    else
        std::free(bits);
}

// Without a container the surface holds its own reference to the device and is entered with its
// pool. With one it does neither, since the container's lifetime governs it.
RecordingSurface::RecordingSurface(RecordingDevice& device, std::string name, const D3DSURFACE_DESC& desc,
                                   IUnknown* container)
    : RecordingObject(device, RecordingDevice::Kind::Surface, std::move(name),
                      container == nullptr && desc.Pool == D3DPOOL_DEFAULT, container == nullptr),
      m_desc(desc), m_container(container),
      m_bits(nullptr, FreeBits(SizeOf(desc.Format, desc.Width, desc.Height), FromSystem(desc)))
{
    m_pitch = d3d9::RowBytes(desc.Format, desc.Width);
    const std::size_t size = m_bits.get_deleter().bytes;
    // The choice is read back from the deleter, so allocation and release can't disagree. A size
    // of zero still asks calloc for one byte, because a null result would be taken for a failure
    // below.
    void* bits = m_bits.get_deleter().system ? win32::VirtualAlloc(size) : std::calloc(size ? size : 1, 1);
    m_bits.reset(static_cast<std::uint8_t*>(bits));
    if (!m_bits)
        throw std::bad_alloc();
}

void RecordingSurface::Clear(const std::vector<win32::RECT>& areas, std::uint32_t flags, D3DCOLOR color,
                             float z, std::uint32_t stencil)
{
    const d3d9::FormatInfo* info = d3d9::FindFormat(m_desc.Format);
    std::uint8_t pixel[16] = {};
    // PackColor runs here only to learn whether the format can take a colour; the packed pixel is
    // dropped, and Fill packs it again. Block-compressed formats, those under 8 bits and unknown
    // ones leave the queue as it was.
    if (!info || info->blockBytes || info->bits < 8 ||
        ((flags & D3DCLEAR_TARGET) && !d3d9::PackColor(m_desc.Format, color, pixel)))
        return;
    // Clearing depth alone writes whole pixels only where the format has no stencil bits. With 8
    // stencil bits beside the depth, the old stencil has to survive, so earlier clears must stay
    // queued.
    const bool wholePixels = (flags & D3DCLEAR_TARGET) ||
                             ((flags & D3DCLEAR_ZBUFFER) && ((flags & D3DCLEAR_STENCIL) || info->stencilBits == 0));
    // One area has to cover the surface by itself. Two halves that together fill it are kept as an
    // ordinary partial clear.
    const bool everywhere =
        std::any_of(areas.begin(), areas.end(), [this](const win32::RECT& area) { return Covers(area); });
    PendingClear& clear = Keep(wholePixels && everywhere);
    clear.areas.assign(areas.begin(), areas.end());
    clear.flags = flags;
    clear.color = color;
    clear.z = z;
    clear.stencil = stencil;
}

void RecordingSurface::FillPixels(const win32::RECT& area, const std::uint8_t* pixel)
{
    const d3d9::FormatInfo* info = d3d9::FindFormat(m_desc.Format);
    if (!info || info->blockBytes || info->bits < 8 || info->bits > 128)
        return;
    // The pixel is already in the surface's format, so it is marked raw and copied without
    // packing. The target flag lets UniformPixel accept it. The 128-bit limit above matches the 16
    // bytes of the pixel array.
    PendingClear& fill = Keep(Covers(area));
    fill.areas.assign(1, area);
    fill.flags = D3DCLEAR_TARGET;
    fill.color = 0;
    fill.z = 0.0f;
    fill.stencil = 0;
    fill.raw = true;
    std::memcpy(fill.pixel, pixel, info->bits / 8u);
}

bool RecordingSurface::Covers(const win32::RECT& area) const
{
    return area.left <= 0 && area.top <= 0 && area.right >= static_cast<std::int32_t>(m_desc.Width) &&
           area.bottom >= static_cast<std::int32_t>(m_desc.Height);
}

RecordingSurface::PendingClear& RecordingSurface::Keep(bool covers)
{
    // A write of every byte of every pixel makes the ones before it moot. It takes the first
    // one's place, memory and all, so that a clear every frame allocates nothing.
    if (covers && !m_pending.empty())
        m_pending.resize(1);
    else
    {
        // With 16 entries waiting, a seventeenth that doesn't cover the surface first has them
        // written out, which keeps the order of overlapping writes.
        if (m_pending.size() >= kMaxPendingClears)
            ApplyClears();
        m_pending.emplace_back();
    }
    PendingClear& clear = m_pending.back();
    clear.covers = covers;
    // The slot may be a reused one, so what an earlier raw fill left in it is reset here; the
    // callers set the other fields.
    clear.raw = false;
    std::memset(clear.pixel, 0, sizeof clear.pixel);
    return clear;
}

// Answers only while a single covering colour write is pending: a later partial write makes two
// entries, and ApplyClears leaves none. A depth clear gives false too.
bool RecordingSurface::UniformPixel(std::uint8_t (&pixel)[16]) const
{
    if (m_pending.size() != 1 || !m_pending.front().covers || !(m_pending.front().flags & D3DCLEAR_TARGET))
        return false;
    const PendingClear& last = m_pending.front();
    std::memset(pixel, 0, sizeof pixel);
    if (last.raw)
    {
        std::memcpy(pixel, last.pixel, sizeof pixel);
        return true;
    }
    return d3d9::PackColor(m_desc.Format, last.color, pixel);
}

void RecordingSurface::Touch()
{
    m_touched = true;
    if (m_bits.get_deleter().system)
        win32::PrefaultPages(m_bits.get(), m_bits.get_deleter().bytes);
}

void RecordingSurface::ApplyClears()
{
    if (!m_touched)
        Touch();
    // The queue is emptied before the writing starts, and the entries are applied oldest first, so
    // that later ones win where areas overlap.
    std::vector<PendingClear> pending;
    pending.swap(m_pending);
    for (const PendingClear& clear : pending)
        Fill(clear);
}

void RecordingSurface::Fill(const PendingClear& clear)
{
    // The format is not checked again: Clear and FillPixels queue nothing for a format that
    // FindFormat doesn't know.
    const d3d9::FormatInfo* info = d3d9::FindFormat(m_desc.Format);
    const std::uint32_t bytes = info->bits / 8u;
    std::uint8_t pixel[16] = {};
    // Every byte of a pixel is known when the whole pixel is written; otherwise each pixel
    // keeps the part that is not cleared.
    bool whole = true;
    const bool depth = (clear.flags & D3DCLEAR_ZBUFFER) != 0;
    const bool stencilToo = (clear.flags & D3DCLEAR_STENCIL) != 0;
    if (clear.raw)
        std::memcpy(pixel, clear.pixel, sizeof pixel);
    else if (clear.flags & D3DCLEAR_TARGET)
    {
        if (!d3d9::PackColor(m_desc.Format, clear.color, pixel))
            return;
    }
    else
    {
        whole = depth && (stencilToo || info->stencilBits == 0);
        d3d9::PackDepthStencil(m_desc.Format, clear.z, clear.stencil, depth, stencilToo, pixel);
    }
    for (const win32::RECT& area : clear.areas)
    {
        const auto left = static_cast<std::uint32_t>(std::max<std::int32_t>(area.left, 0));
        const auto top = static_cast<std::uint32_t>(std::max<std::int32_t>(area.top, 0));
        // Negative edges become 0 before the cast, as they would otherwise turn into huge unsigned
        // values. On a surface 640 wide, an area from -10 to 700 is written from 0 to 640.
        const std::uint32_t right =
            std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(area.right, 0)), m_desc.Width);
        const std::uint32_t bottom =
            std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(area.bottom, 0)), m_desc.Height);
        if (left >= right || top >= bottom)
            continue;
        // One row of finished pixels is built per area and copied to each line. A partial depth or
        // stencil clear can't share a row, because each pixel keeps different old bits and is
        // packed in place.
        std::vector<std::uint8_t> row;
        if (whole)
            for (std::uint32_t x = left; x < right; ++x)
                row.insert(row.end(), pixel, pixel + bytes);
        for (std::uint32_t y = top; y < bottom; ++y)
        {
            std::uint8_t* line = m_bits.get() + OffsetOf(left, y);
            if (whole)
                std::memcpy(line, row.data(), row.size());
            else
                for (std::uint32_t x = left; x < right; ++x)
                    d3d9::PackDepthStencil(m_desc.Format, clear.z, clear.stencil, depth, stencilToo,
                                           line + std::size_t{x - left} * bytes);
        }
    }
}

std::uint64_t RecordingSurface::SizeOf(D3DFORMAT format, std::uint32_t width, std::uint32_t height)
{
    return std::uint64_t{d3d9::RowBytes(format, width)} * d3d9::RowCount(format, height);
}

std::uint32_t RecordingSurface::AddRef()
{
    if (!m_container)
        return RecordingObject::AddRef();
    // Counts the references given out through this surface, apart from those the container has
    // from elsewhere; Release gives back no more than this count.
    ++m_handedOut;
    return m_container->AddRef();
}

std::uint32_t RecordingSurface::Release()
{
    if (!m_container)
        return RecordingObject::Release();
    // A container's surface is handed out with a reference; more releases than that would
    // take the container's own references.
    std::uint32_t handed = m_handedOut.load();
    do
    {
        // A failed exchange reloads the count, so the zero test is repeated on the fresh value.
        // After two AddRefs, a third Release returns 0 and doesn't reach the container.
        if (handed == 0)
            return 0;
    } while (!m_handedOut.compare_exchange_weak(handed, handed - 1));
    return m_container->Release();
}

HRESULT RecordingSurface::GetDesc(D3DSURFACE_DESC* desc)
{
    auto lock = Device().Guard();
    const HRESULT result = desc ? D3D_OK : D3DERR_INVALIDCALL;
    if (desc)
        *desc = m_desc;
    Record(D3DTranscript::Call::GetDesc, [&](D3DTranscript::Line& line) { line.Result(result); });
    return result;
}

HRESULT RecordingSurface::LockBits(D3DLOCKED_RECT* locked, const win32::RECT* rect)
{
    if (!locked || m_locked || m_desc.MultiSampleType != D3DMULTISAMPLE_NONE)
        return D3DERR_INVALIDCALL;
    // Depth surfaces lock only in their lockable formats.
    if (d3d9::IsDepthFormat(m_desc.Format) && m_desc.Format != D3DFMT_D16_LOCKABLE &&
        m_desc.Format != D3DFMT_D32F_LOCKABLE)
        return D3DERR_INVALIDCALL;
    const d3d9::FormatInfo* info = d3d9::FindFormat(m_desc.Format);
    std::size_t offset = 0;
    if (rect)
    {
        const bool blocks = info && info->blockBytes;
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            static_cast<std::uint32_t>(rect->right) > m_desc.Width ||
            static_cast<std::uint32_t>(rect->bottom) > m_desc.Height)
            return D3DERR_INVALIDCALL;
        const auto left = static_cast<std::uint32_t>(rect->left);
        const auto top = static_cast<std::uint32_t>(rect->top);
        // Compressed pixels exist only as 4 by 4 blocks, so a lock has to start on a block's
        // corner: left 8 is accepted, left 6 refused.
        if (blocks && (left % 4 != 0 || top % 4 != 0))
            return D3DERR_INVALIDCALL;
        offset = OffsetOf(left, top);
    }
    // Asked after all other checks, so a call that is invalid anyway never gets here. The surface
    // is marked locked only once nothing can refuse the call.
    if (Device().NextLockFails())
        return D3DERR_INVALIDCALL;
    m_locked = true;
    locked->Pitch = static_cast<std::int32_t>(m_pitch);
    locked->pBits = Bits() + offset;
    return D3D_OK;
}

std::size_t RecordingSurface::OffsetOf(std::uint32_t x, std::uint32_t y) const
{
    const d3d9::FormatInfo* info = d3d9::FindFormat(m_desc.Format);
    // With 8-byte blocks, x 8 and y 4 give one pitch plus 16 bytes. Here the pitch spans a row of
    // blocks, not a row of pixels.
    if (info && info->blockBytes)
        return std::size_t{y / 4} * m_pitch + std::size_t{x / 4} * info->blockBytes;
    return std::size_t{y} * m_pitch + (info ? std::size_t{x} * info->bits / 8 : 0);
}

HRESULT RecordingSurface::UnlockBits()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

HRESULT RecordingSurface::LockRect(D3DLOCKED_RECT* locked, const win32::RECT* rect, std::uint32_t flags)
{
    auto lock = Device().Guard();
    const HRESULT result = LockBits(locked, rect);
    // The flags go into the transcript only and don't change how the lock is done. Refused locks
    // are recorded as well, with their result.
    Record(D3DTranscript::Call::LockRect,
           [&](D3DTranscript::Line& line) { line.Rect(rect).Hex(flags).Result(result); });
    return result;
}

HRESULT RecordingSurface::UnlockRect()
{
    auto lock = Device().Guard();
    const HRESULT result = UnlockBits();
    Record(D3DTranscript::Call::UnlockRect, [&](D3DTranscript::Line& line) { line.Result(result); });
    return result;
}
