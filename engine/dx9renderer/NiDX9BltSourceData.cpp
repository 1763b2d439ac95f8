/*
 * Turns a blit source's image into a system-memory surface and attaches it to the source. Pixels
 * come from the source or its file, are converted to the default target's format and are then
 * copied row by row. The source receives the result only after every step has succeeded, so a
 * failure leaves its renderer data untouched.
 */
#include "engine/dx9renderer/NiDX9BltSourceData.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/dx9renderer/NiDX9FormatEntry.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"

NiDX9BltSourceData* NiDX9BltSourceData::Create(NiBltSource* source, NiDX9Renderer* renderer)
{
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    NiImageHandler* handler = NiImageHandler::GetCurrent();
    // The device is null when the renderer is, so the test stops before the renderer is
    // dereferenced for its target.
    if (!source || !device || !handler || !renderer->GetDefaultTarget())
        return nullptr;
    NiRefPtr<NiPixelData> pixels = source->GetPixelData();
    // The file is read only when the source holds no pixels of its own.
    if (!pixels && source->GetPlatformFileName())
        pixels = handler->ReadImageFile(source->GetPlatformFileName(), nullptr);
    if (!pixels || !pixels->GetLevelCount())
        return nullptr;
    const D3DFORMAT format = renderer->GetDefaultTarget()->GetFormat();
    const NiDX9FormatEntry entry(format);
    NiRefPtr<NiPixelData> converted = handler->ConvertPixelData(*pixels, entry.m_kLayout, nullptr, false);
    if (!converted || !converted->GetLevelCount())
        return nullptr;

    std::unique_ptr<NiDX9BltSourceData> data(new NiDX9BltSourceData(source, renderer));
    data->m_uiWidth = converted->GetWidth(0);
    data->m_uiHeight = converted->GetHeight(0);
    IDirect3DSurface9* surface = nullptr;
    if (FAILED(device->CreateOffscreenPlainSurface(data->m_uiWidth, data->m_uiHeight, format, D3DPOOL_SYSTEMMEM,
                                                   &surface, nullptr)) ||
        !surface)
        return nullptr;
    // Owned from here on, so the early returns below release the surface together with the data
    // object.
    data->m_pkSurface.reset(surface);
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    if (FAILED(surface->GetDesc(&desc)) || FAILED(surface->LockRect(&locked, nullptr, 0)) || !locked.pBits)
        return nullptr;
    const std::size_t rowBytes = std::size_t(data->m_uiWidth) * converted->GetBytesPerPixel();
    // Rows are packed in the source but may be padded on the surface. With 100 pixels of 4 bytes
    // and a pitch of 512, each row copies 400 bytes, and row 2 goes from offset 800 to offset
    // 1024. A negative pitch copies nothing.
    const std::size_t copy = std::min<std::size_t>(rowBytes, static_cast<std::size_t>(std::max(locked.Pitch, 0)));
    const std::uint8_t* from = converted->GetPixels(0);
    auto* to = static_cast<std::uint8_t*>(locked.pBits);
    const std::uint32_t rows = std::min(data->m_uiHeight, desc.Height);
    for (std::uint32_t row = 0; row < rows; ++row)
        std::memcpy(to + std::size_t(row) * locked.Pitch, from + row * rowBytes, copy);
    surface->UnlockRect();

    // Ownership is let go here, otherwise the smart pointer would delete the object the source now
    // points to.
    NiDX9BltSourceData* result = data.release();
    source->SetRendererData(result);
    return result;
}

void NiDX9BltSourceData::ReleaseAll()
{
    // Held for the whole walk, because each step reads a link of the shared list.
    NiCriticalSection::Scoped hold(NiBltSource::GetListLock());
    for (NiBltSource* source = NiBltSource::GetListHead(); source; source = source->GetListNext())
        source->SetRendererData(nullptr);
}
