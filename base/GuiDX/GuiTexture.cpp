/*
 * Holds one Direct3D texture that was loaded from a file, filled with a colour or attached from
 * outside, and works out the matrices that place it on screen. The origin decides who releases the
 * texture and whether OnDeviceChange can make it again. LoadFile and MakeColour also record
 * whether the picture is opaque and has smaller levels, which lets the renderer leave out blending
 * and mip sampling. The pixel tests read level 0 through LockForReading, and answer false when the
 * texture cannot be read.
 */
#include "base/GuiDX/GuiTexture.h"

#include <cmath>
#include <cstring>

#include "base/GuiDX/GuiDevice.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
void SetMatrix(gui::GuiTransform& record, const D3DXMATRIX& m)
{
    std::memcpy(record.m, m.m, sizeof(record.m));
}

// A zero source size draws nothing rather than dividing by zero.
float Ratio(float length, float source)
{
    return source != 0.0f ? length / source : 0.0f;
}
} // namespace

GuiTexture::~GuiTexture()
{
    // An attached texture belongs to whoever attached it and is not released here.
    if (m_uOrigin != originAttached && m_pTexture)
        m_pTexture->Release();
}

void GuiTexture::Release()
{
    // The count stops at zero instead of wrapping round, so an object whose count was never raised
    // is deleted by its first Release. The pointer must not be used after the last one.
    if (m_uRefCount > 0)
        --m_uRefCount;
    if (m_uRefCount == 0)
        delete this;
}

// Drops the texture but keeps the description, origin and colour, from which OnDeviceChange makes
// it again.
void GuiTexture::Forget()
{
    if (m_uOrigin != originAttached && m_pTexture)
        m_pTexture->Release();
    m_pTexture = nullptr;
    m_bOpaque = false;
    m_bMipLevels = false;
}

void GuiTexture::OnDeviceChange(bool lost)
{
    // Direct3D restores managed textures itself after a reset, so they are kept.
    if (m_kDesc.Pool == D3DPOOL_MANAGED)
        return;
    Forget();
    if (lost || !GuiDevice::Current())
        return;
    // An attached texture matches neither origin and stays empty until it is attached anew.
    if (m_uOrigin == originFile)
        LoadFile();
    else if (m_uOrigin == originColour)
        MakeColour(m_kDesc.Width, m_kDesc.Height, m_uColor);
}

bool GuiTexture::LoadFile()
{
    IDirect3DDevice9* device = GuiDevice::Current();
    IDirect3DTexture9* texture = nullptr;
    if (!device || FAILED(D3DXCreateTextureFromFileW(device, m_sFileName.c_str(), &texture)) || !texture)
        return false;
    m_pTexture = texture;
    // ReadOpaque below depends on both the texture and this description, so they are set first.
    m_pTexture->GetLevelDesc(0, &m_kDesc);
    m_uOrigin = originFile;
    m_bOpaque = ReadOpaque();
    m_bMipLevels = texture->GetLevelCount() > 1;
    return true;
}

bool GuiTexture::MakeColour(uint32 width, uint32 height, D3DCOLOR colour)
{
    IDirect3DDevice9* device = GuiDevice::Current();
    IDirect3DTexture9* texture = nullptr;
    // A level count of 0 asks for the whole mip chain: 4 by 4 gets levels of 4, 2 and 1.
    if (!device || FAILED(device->CreateTexture(width, height, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture,
                                                nullptr)) ||
        !texture)
        return false;
    D3DSURFACE_DESC desc;
    bool filled = SUCCEEDED(texture->GetLevelDesc(0, &desc));
    // Every level, not only the first: a minified quad samples the smaller ones.
    const uint32 levels = texture->GetLevelCount();
    for (uint32 level = 0; filled && level < levels; ++level)
    {
        D3DSURFACE_DESC levelDesc;
        D3DLOCKED_RECT locked;
        if (FAILED(texture->GetLevelDesc(level, &levelDesc)) || FAILED(texture->LockRect(level, &locked, nullptr, 0)))
        {
            filled = false;
            break;
        }
        for (uint32 y = 0; y < levelDesc.Height; ++y)
        {
            // Rows are found by Pitch, which may be larger than the width times 4.
            auto* row = static_cast<uint8*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch;
            for (uint32 x = 0; x < levelDesc.Width; ++x)
                std::memcpy(row + x * 4, &colour, 4);
        }
        texture->UnlockRect(level);
    }
    if (!filled)
    {
        texture->Release();
        return false;
    }
    // Members change only once every level is filled, so a failure leaves the object as it was.
    m_pTexture = texture;
    m_kDesc = desc;
    m_uColor = colour;
    m_uOrigin = originColour;
    m_bOpaque = (colour >> 24) == 0xFFu;
    m_bMipLevels = levels > 1;
    return true;
}

void GuiTexture::Attach(IDirect3DTexture9* texture)
{
    // Runs while the old origin still stands, so a texture this object owns is released; setting
    // originAttached first would leak it. It also clears the opaque flag, so attached textures are
    // drawn blended.
    Forget();
    m_pTexture = texture;
    m_kDesc = D3DSURFACE_DESC();
    if (texture)
        texture->GetLevelDesc(0, &m_kDesc);
    m_bMipLevels = texture && texture->GetLevelCount() > 1;
    m_uOrigin = originAttached;
}

// Applies scale, shift to the pivot, rotation and placing in that order. The pivot is therefore in
// scaled pixels: a 64 by 64 texture drawn at 128 by 128 turns about its centre with pivot (64,
// 64), and that point lands on (x, y).
void GuiTexture::ComputeRotatedTransform(gui::GuiTransform& record, float x, float y, float width, float height,
                                         float pivotX, float pivotY, float angle) const
{
    D3DXMATRIX scaling, toPivot, rotation, placing, m;
    D3DXMatrixScaling(&scaling, Ratio(width, static_cast<float>(m_kDesc.Width)),
                      Ratio(height, static_cast<float>(m_kDesc.Height)), 1.0f);
    D3DXMatrixTranslation(&toPivot, -pivotX, -pivotY, 0.0f);
    D3DXMatrixRotationZ(&rotation, angle);
    // The position is rounded to whole pixels, 10.6 becoming 11 and -1.2 becoming -1, while the
    // scale keeps its fraction.
    D3DXMatrixTranslation(&placing, std::floor(x + 0.5f), std::floor(y + 0.5f), 0.0f);
    D3DXMatrixMultiply(&m, &scaling, &toPivot);
    D3DXMatrixMultiply(&m, &m, &rotation);
    D3DXMatrixMultiply(&m, &m, &placing);
    SetMatrix(record, m);
}

void GuiTexture::ComputeSubRectTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1,
                                         float sourceWidth, float sourceHeight) const
{
    D3DXMATRIX scaling, placing, m;
    // The size comes from the unrounded corners: x0 = 10.5 and x1 = 42.5 over a source of 64 give
    // a scale of 0.5, placed at 11.
    D3DXMatrixScaling(&scaling, Ratio(x1 - x0, sourceWidth), Ratio(y1 - y0, sourceHeight), 1.0f);
    D3DXMatrixTranslation(&placing, std::floor(x0 + 0.5f), std::floor(y0 + 0.5f), 0.0f);
    D3DXMatrixMultiply(&m, &scaling, &placing);
    SetMatrix(record, m);
}

void GuiTexture::ComputeStretchTransform(gui::GuiTransform& record, float x0, float y0, float x1, float y1) const
{
    ComputeSubRectTransform(record, x0, y0, x1, y1, static_cast<float>(m_kDesc.Width),
                            static_cast<float>(m_kDesc.Height));
}

// Returns the bits of level 0, or null when they cannot be read. After any other answer the caller
// must unlock level 0. Render targets and default-pool textures that are not dynamic are turned
// away because they cannot be locked.
const uint8* GuiTexture::LockForReading(D3DLOCKED_RECT& locked) const
{
    if (!m_pTexture || (m_kDesc.Usage & D3DUSAGE_RENDERTARGET) ||
        (m_kDesc.Pool == D3DPOOL_DEFAULT && !(m_kDesc.Usage & D3DUSAGE_DYNAMIC)))
        return nullptr;
    // Only 4-byte pixels are read as such; any other format would be read past its rows.
    if (m_kDesc.Format != D3DFMT_A8R8G8B8 && m_kDesc.Format != D3DFMT_X8R8G8B8 &&
        m_kDesc.Format != D3DFMT_A8B8G8R8)
        return nullptr;
    if (FAILED(m_pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)) || !locked.pBits)
        return nullptr;
    return static_cast<const uint8*>(locked.pBits);
}

bool GuiTexture::IsOpaqueAt(int32 x, int32 y) const
{
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return false;
    D3DLOCKED_RECT locked;
    const uint8* bits = LockForReading(locked);
    if (!bits)
        return false;
    // Alpha is the fourth byte of a pixel: x = 3, y = 2 with a pitch of 256 reads byte 512 + 12 +
    // 3 = 527. Any alpha above zero counts here, while ReadOpaque asks for 255.
    const bool opaque = bits[static_cast<std::size_t>(y) * locked.Pitch + static_cast<std::size_t>(x) * 4 + 3] != 0;
    m_pTexture->UnlockRect(0);
    return opaque;
}

bool GuiTexture::ReadOpaque() const
{
    // This format has no alpha, and its fourth byte means nothing, so the pixels are not looked
    // at.
    if (m_kDesc.Format == D3DFMT_X8R8G8B8)
        return true;
    D3DLOCKED_RECT locked;
    const uint8* bits = LockForReading(locked);
    // Unreadable pixels count as not opaque: blending is then kept, which costs time but draws
    // correctly.
    if (!bits)
        return false;
    bool opaque = true;
    // Stops at the first pixel below full alpha; a single 254 is enough to need blending.
    for (uint32 y = 0; y < m_kDesc.Height && opaque; ++y)
        for (uint32 x = 0; x < m_kDesc.Width && opaque; ++x)
            opaque = bits[static_cast<std::size_t>(y) * locked.Pitch + x * 4 + 3] == 0xFFu;
    m_pTexture->UnlockRect(0);
    return opaque;
}

bool GuiTexture::HasOpaquePixel() const
{
    D3DLOCKED_RECT locked;
    const uint8* bits = LockForReading(locked);
    if (!bits)
        return false;
    // One pixel with alpha above zero settles it, so only a fully transparent picture is read to
    // its end.
    bool found = false;
    for (uint32 y = 0; y < m_kDesc.Height && !found; ++y)
        for (uint32 x = 0; x < m_kDesc.Width && !found; ++x)
            found = bits[static_cast<std::size_t>(y) * locked.Pitch + x * 4 + 3] != 0;
    m_pTexture->UnlockRect(0);
    return found;
}
