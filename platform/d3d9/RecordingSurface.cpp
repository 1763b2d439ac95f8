#include "platform/d3d9/RecordingSurface.h"

#include "platform/d3d9/D3DFormatInfo.h"

RecordingSurface::RecordingSurface(RecordingDevice& device, std::string name, const D3DSURFACE_DESC& desc,
                                   IUnknown* container)
    : RecordingObject(device, RecordingDevice::Kind::Surface, std::move(name),
                      container == nullptr && desc.Pool == D3DPOOL_DEFAULT, container == nullptr),
      m_desc(desc), m_container(container)
{
    m_pitch = d3d9::RowBytes(desc.Format, desc.Width);
    m_bits.assign(static_cast<std::size_t>(SizeOf(desc.Format, desc.Width, desc.Height)), 0);
}

std::uint64_t RecordingSurface::SizeOf(D3DFORMAT format, std::uint32_t width, std::uint32_t height)
{
    return std::uint64_t{d3d9::RowBytes(format, width)} * d3d9::RowCount(format, height);
}

std::uint32_t RecordingSurface::AddRef()
{
    if (!m_container)
        return RecordingObject::AddRef();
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
        if (blocks && (left % 4 != 0 || top % 4 != 0))
            return D3DERR_INVALIDCALL;
        offset = OffsetOf(left, top);
    }
    if (Device().NextLockFails())
        return D3DERR_INVALIDCALL;
    m_locked = true;
    locked->Pitch = static_cast<std::int32_t>(m_pitch);
    locked->pBits = m_bits.data() + offset;
    return D3D_OK;
}

std::size_t RecordingSurface::OffsetOf(std::uint32_t x, std::uint32_t y) const
{
    const d3d9::FormatInfo* info = d3d9::FindFormat(m_desc.Format);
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
