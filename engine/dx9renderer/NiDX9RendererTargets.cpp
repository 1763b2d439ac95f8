// The renderer's render targets: their size, reading the frame buffer's pixels back, blits,
// and switching the targets drawn into.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/dx9renderer/NiDX9BltSourceData.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9RenderedTextureData.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPixelRect.h"
#include "engine/main/NiRenderedTexture.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/win32/Win32.h"

std::uint32_t NiDX9Renderer::GetTargetWidth() const
{
    return m_pkCurrentTarget ? m_pkCurrentTarget->GetWidth() : 0;
}

std::uint32_t NiDX9Renderer::GetTargetHeight() const
{
    return m_pkCurrentTarget ? m_pkCurrentTarget->GetHeight() : 0;
}

std::uint32_t NiDX9Renderer::GetTargetBitDepth() const
{
    return m_pkCurrentTarget ? BitsPerFormat(m_pkCurrentTarget->GetFormat()) : 0;
}

NiPixelData* NiDX9Renderer::CaptureFrameBufferPixels(const NiPixelRect* rect)
{
    // Always the frame buffer, whatever target is current.
    IDirect3DSurface9* surface = m_pkDefaultTarget ? m_pkDefaultTarget->GetColorSurface() : nullptr;
    if (!surface)
        return nullptr;
    const auto fullWidth = static_cast<std::int64_t>(m_pkDefaultTarget->GetWidth());
    const auto fullHeight = static_cast<std::int64_t>(m_pkDefaultTarget->GetHeight());
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = fullWidth;
    std::int64_t height = fullHeight;
    if (rect)
    {
        // A rectangle turned inside out or starting outside the buffer has nothing to copy.
        if (rect->m_iLeft < 0 || rect->m_iTop < 0 || rect->m_iRight < rect->m_iLeft ||
            rect->m_iBottom < rect->m_iTop || rect->m_iLeft >= fullWidth || rect->m_iTop >= fullHeight)
            return nullptr;
        left = rect->m_iLeft;
        top = rect->m_iTop;
        width = std::min<std::int64_t>(std::int64_t(rect->m_iRight) - left + 1, fullWidth - left);
        height = std::min<std::int64_t>(std::int64_t(rect->m_iBottom) - top + 1, fullHeight - top);
    }
    D3DSURFACE_DESC desc;
    if (width <= 0 || height <= 0 || FAILED(surface->GetDesc(&desc)))
        return nullptr;
    const d3d9::FormatInfo* format = d3d9::FindFormat(desc.Format);
    if (!format || format->kind != d3d9::FormatKind::Color)
        return nullptr;
    const win32::RECT area{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                           static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + height)};
    D3DLOCKED_RECT locked;
    if (FAILED(surface->LockRect(&locked, &area, D3DLOCK_READONLY)))
        return nullptr;
    const NiPixelLayout layout(format->redMask, format->greenMask, format->blueMask, format->alphaMask,
                               format->bits);
    auto* pixels = new NiPixelData(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), layout, 1);
    const std::size_t rowBytes = static_cast<std::size_t>(format->bits / 8) * static_cast<std::size_t>(width);
    const auto* source = static_cast<const std::uint8_t*>(locked.pBits);
    std::uint8_t* target = pixels->GetPixels(0);
    for (std::int64_t row = 0; row < height; ++row)
        std::memcpy(target + row * rowBytes, source + row * locked.Pitch, rowBytes);
    surface->UnlockRect();
    return pixels;
}

void NiDX9Renderer::BlitToTarget(NiBltSource* source, const NiPixelRect* rect, std::uint32_t x, std::uint32_t y)
{
    if (!source || !m_pDevice || !m_pkCurrentTarget || !m_pkDefaultTarget)
        return;
    if (!source->GetRendererData())
        PrepareBltSource(source);
    auto* data = static_cast<NiDX9BltSourceData*>(source->GetRendererData());
    IDirect3DSurface9* surface = data ? data->GetSurface() : nullptr;
    IDirect3DSurface9* target = m_pkCurrentTarget->GetColorSurface();
    if (!surface || !target)
        return;
    const auto width = static_cast<std::int64_t>(data->GetWidth());
    const auto height = static_cast<std::int64_t>(data->GetHeight());
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = width;
    std::int64_t bottom = height;
    if (rect)
    {
        // The rectangle's right and bottom are inclusive.
        left = std::clamp<std::int64_t>(rect->m_iLeft, 0, width);
        top = std::clamp<std::int64_t>(rect->m_iTop, 0, height);
        right = std::clamp<std::int64_t>(std::int64_t(rect->m_iRight) + 1, 0, width);
        bottom = std::clamp<std::int64_t>(std::int64_t(rect->m_iBottom) + 1, 0, height);
    }
    // Cut at the frame buffer's edge, whatever target is current.
    const std::int64_t overX = std::int64_t(x) + (right - left) - m_pkDefaultTarget->GetWidth();
    if (overX > 0)
        right -= overX;
    const std::int64_t overY = std::int64_t(y) + (bottom - top) - m_pkDefaultTarget->GetHeight();
    if (overY > 0)
        bottom -= overY;
    if (right <= left || bottom <= top)
        return;
    const win32::RECT area{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                           static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    const win32::POINT point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    m_pDevice->UpdateSurface(surface, &area, target, &point);
}

namespace
{
// The render target of a rendered texture's data, the frame buffer's when it has none.
bool RenderTargetOf(NiRenderedTexture* texture, NiDX9RenderTarget*& target)
{
    auto* data = static_cast<NiDX9TextureData*>(texture->GetRendererData());
    if (!data)
        return false;
    NiDX9RenderedTextureData* rendered = data->GetAsRenderedTexture();
    if (rendered && rendered->GetRenderTarget())
        target = rendered->GetRenderTarget();
    return true;
}
} // namespace

bool NiDX9Renderer::SetRenderTargetTexture(NiRenderedTexture* texture)
{
    if (m_bInScene || !m_pDevice)
        return false;
    for (std::uint32_t index = 1; index < 4; ++index)
        ClearRenderTargetAt(index);
    NiDX9RenderTarget* target = m_pkDefaultTarget;
    if (texture && !RenderTargetOf(texture, target))
        return false;
    return BeginRenderTarget(target);
}

bool NiDX9Renderer::SetRenderTargetTextureAt(std::uint32_t index, NiRenderedTexture* texture)
{
    if (m_bInScene || !m_pDevice)
        return false;
    if (index == 0)
        return SetRenderTargetTexture(texture);
    NiDX9RenderTarget* target = nullptr;
    if (texture && !RenderTargetOf(texture, target))
        return false;
    return SetRenderTargetAt(index, target);
}

bool NiDX9Renderer::BeginRenderTarget(NiDX9RenderTarget* target)
{
    if (!m_pDevice)
        return false;
    if (!target)
        target = m_pkDefaultTarget;
    if (!NiDX9RenderTarget::Activate(target, *m_pDevice, 0))
        return false;
    m_pkCurrentTarget = target;
    return true;
}

void NiDX9Renderer::FinishRenderTarget()
{
    for (std::uint32_t index = 1; index < 4; ++index)
        ClearRenderTargetAt(index);
}

bool NiDX9Renderer::SetRenderTargetAt(std::uint32_t index, NiDX9RenderTarget* target)
{
    if (!m_pDevice)
        return false;
    if (index == 0)
        return target && BeginRenderTarget(target);
    if (!target)
    {
        ClearRenderTargetAt(index);
        return true;
    }
    return NiDX9RenderTarget::Activate(target, *m_pDevice, index);
}

void NiDX9Renderer::ClearRenderTargetAt(std::uint32_t index)
{
    if (m_pDevice)
        NiDX9RenderTarget::ClearRenderTargetAt(*m_pDevice, index);
}

NiDX9TextureRenderTarget* NiDX9Renderer::CreateRenderedTextureRendererData(IDirect3DCubeTexture9* cube,
                                                                           D3DCUBEMAP_FACES face,
                                                                           NiDX9RenderTarget* shared,
                                                                           IDirect3DDevice9* device)
{
    return NiDX9TextureRenderTarget::CreateForCubeFace(cube, face, shared, device);
}
