/*
 * Finds the object under a screen point by drawing the scene around it into a small target, one
 * flat colour per object, and looking up the colour of the middle pixel. BeginPick narrows the
 * camera to that area, the objects are drawn with colours from NextColor, and EndPick reads the
 * result and restores the camera. m_bDrawing links the two ends: it is set only once the target is
 * bound, and without it EndPick changes nothing on the renderer.
 */
#include "base/graphics/ColorPicker.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiViewRect.h"

namespace
{
// The pixel under the point sits in the middle of the target.
constexpr int32 kCentre = ColorPicker::kTargetSize / 2;
} // namespace

ColorPicker::ColorPicker(NiDX9Renderer* renderer) : m_spRenderer(renderer)
{
    if (!renderer)
        return;
    if (IDirect3DDevice9* device = renderer->GetD3DDevice())
    {
        // The added reference is the one m_pDevice owns; the renderer keeps its own.
        device->AddRef();
        m_pDevice.reset(device);
    }
    const D3DPRESENT_PARAMETERS& present = renderer->GetPresentParameters();
    m_uScreenWidth = present.BackBufferWidth;
    m_uScreenHeight = present.BackBufferHeight;
    CreateTargets();
}

ColorPicker::~ColorPicker()
{
    // The textures and the target go before the device and the renderer they were made with.
    m_pReadback.reset();
    m_kColorMap.clear();
    m_pTargetTexture = nullptr;
    m_spRenderTarget = nullptr;
    m_spCamera = nullptr;
    m_pDevice.reset();
    m_spRenderer = nullptr;
}

// The pointer returned carries no reference and belongs to the render target's data, so
// OnDeviceLost drops it and fetches it anew. The type is checked because the base class also
// covers cube and volume textures.
IDirect3DTexture9* ColorPicker::TargetTexture() const
{
    const auto* data =
        m_spRenderTarget ? dynamic_cast<const NiDX9TextureData*>(m_spRenderTarget->GetRendererData()) : nullptr;
    IDirect3DBaseTexture9* texture = data ? data->GetD3DTexture() : nullptr;
    return texture && texture->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(texture) : nullptr;
}

bool ColorPicker::CreateTargets()
{
    if (!m_spRenderer || !m_pDevice)
        return false;
    m_spRenderTarget = NiRenderedTexture::Create(kTargetSize, kTargetSize, m_spRenderer);
    m_pTargetTexture = TargetTexture();
    D3DSURFACE_DESC desc;
    if (!m_pTargetTexture || m_pTargetTexture->GetLevelDesc(0, &desc) != D3D_OK)
        return false;
    m_eTargetFormat = desc.Format;
    // GetRenderTargetData copies only into a system memory surface of the same size and format, so
    // both come from the target's description.
    IDirect3DTexture9* readback = nullptr;
    if (m_pDevice->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &readback, nullptr) ==
        D3D_OK)
        m_pReadback.reset(readback);
    return m_pReadback != nullptr;
}

void ColorPicker::BeginPick(NiCamera* camera, int32 x, int32 y)
{
    // 1. The camera of the pick, a fresh colour book.
    m_spCamera = camera;
    if (!camera)
        return;
    m_kColorMap.clear();
    m_uNextColor = kFirstColor;
    m_bDrawing = false;
    if (m_bDeviceLost || !m_pTargetTexture || m_uScreenWidth == 0)
        return;

    // 2.-3. The frustum of the 32 x 32 pixels centred on the point.
    m_kSavedFrustum = camera->GetViewFrustum();
    const NiViewFrustum& f = m_kSavedFrustum;
    const float width = static_cast<float>(m_uScreenWidth);
    const float height = static_cast<float>(m_uScreenHeight);
    // On a screen 1024 wide with a frustum from -1 to 1, a pixel measures 0.00195 and half the
    // target 0.03125; x = 512 then gives a frustum from -0.03125 to 0.03125.
    const float perPixel = (f.m_fRight - f.m_fLeft) / width;
    const float half = kCentre * perPixel;
    NiViewFrustum pick = f;
    pick.m_fLeft = f.m_fLeft + static_cast<float>(x) * perPixel - half;
    pick.m_fRight = pick.m_fLeft + 2.0f * half;
    pick.m_fTop = height / width * f.m_fRight - (static_cast<float>(y) * perPixel - half);
    pick.m_fBottom = pick.m_fTop - 2.0f * half;
    pick.m_bOrtho = false;

    // 4. Into the target, cleared to a colour no object gets.
    if (!m_spRenderer->SetRenderTargetTexture(m_spRenderTarget))
        return;
    // The camera is changed only after the target was accepted, so the early returns above leave
    // nothing to restore.
    camera->SetViewFrustum(pick);
    camera->Update(0.0f);
    SetRendererCamera(*camera, pick);
    NiColorA clear;
    m_spRenderer->GetClearColor(clear);
    m_spRenderer->SetClearColorA(NiColorA(0.0f, 0.0f, 0.0f, 0.0f));
    m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    m_spRenderer->SetClearColorA(clear);
    m_spRenderer->BeginScene();
    m_bDrawing = true;
}

void ColorPicker::SetRendererCamera(NiCamera& camera, const NiViewFrustum& frustum)
{
    m_spRenderer->SetViewCamera(camera.GetWorldLocation(), camera.GetWorldDirection(), camera.GetWorldUpVector(),
                                camera.GetWorldRightVector(), frustum, NiViewRect(0.0f, 1.0f, 1.0f, 0.0f), nullptr);
}

const NiColorA& ColorPicker::NextColor(NiColorA& out, NiAVObject* object)
{
    // The key's bytes become red, green and blue: 0x010203 gives 1/255, 2/255 and 3/255. The
    // target stores them in the same order, so the pixel read back is the key again, with alpha
    // above it.
    const uint32 c = m_uNextColor;
    out = NiColorA(static_cast<float>((c >> 16) & 255u) / 255.0f, static_cast<float>((c >> 8) & 255u) / 255.0f,
                   static_cast<float>(c & 255u) / 255.0f, 1.0f);
    if (!m_bDeviceLost)
    {
        m_kColorMap[c] = object;
        m_uNextColor = c + kColorStep;
    }
    return out;
}

uint32 ColorPicker::ReadCentrePixel()
{
    if (!m_pReadback || !m_pTargetTexture)
        return 0;
    // The second call is skipped when the first fails, so each surface is released only if it was
    // obtained. Every failure returns 0, the cleared background's colour.
    IDirect3DSurface9* source = nullptr;
    IDirect3DSurface9* destination = nullptr;
    bool copied = false;
    if (m_pTargetTexture->GetSurfaceLevel(0, &source) == D3D_OK &&
        m_pReadback->GetSurfaceLevel(0, &destination) == D3D_OK)
        copied = m_pDevice->GetRenderTargetData(source, destination) == D3D_OK;
    if (source)
        source->Release();
    if (destination)
        destination->Release();
    if (!copied)
        return 0;
    // Right and bottom are exclusive, so just one pixel is locked and pBits points straight at it,
    // with no need for the pitch.
    const win32::RECT centre{kCentre, kCentre, kCentre + 1, kCentre + 1};
    D3DLOCKED_RECT locked;
    if (m_pReadback->LockRect(0, &locked, &centre, D3DLOCK_READONLY) != D3D_OK)
        return 0;
    uint32 pixel = 0;
    // Other formats carry no whole colour key.
    if (m_eTargetFormat == D3DFMT_A8R8G8B8 || m_eTargetFormat == D3DFMT_X8R8G8B8)
        pixel = *static_cast<const uint32*>(locked.pBits);
    m_pReadback->UnlockRect(0);
    return pixel;
}

NiAVObject* ColorPicker::EndPick()
{
    // This reference keeps the camera alive until its frustum has been put back.
    NiRefPtr<NiCamera> camera = m_spCamera;
    m_spCamera = nullptr;
    // A pick that never reached the target (no camera, lost device, refused target) names nothing.
    if (!camera || !m_bDrawing)
        return nullptr;
    m_bDrawing = false;
    // The drawing has to be finished and the target unbound before its pixels are copied.
    m_spRenderer->EndScene();
    m_spRenderer->FinishRenderTarget();
    m_spRenderer->SetRenderTargetTexture(nullptr);
    NiAVObject* object = nullptr;
    if (!m_bDeviceLost)
    {
        // The mask removes alpha, which the keys in the map do not contain.
        const auto found = m_kColorMap.find(ReadCentrePixel() & 0xFFFFFFu);
        object = found == m_kColorMap.end() ? nullptr : found->second;
    }
    // The camera is restored even if the device was lost during the pick; otherwise it would keep
    // the narrow frustum.
    camera->SetViewFrustum(m_kSavedFrustum);
    camera->Update(0.0f);
    SetRendererCamera(*camera, m_kSavedFrustum);
    return object;
}

void ColorPicker::OnDeviceLost(bool lost)
{
    if (lost)
    {
        m_pTargetTexture = nullptr;
        m_bDeviceLost = true;
        return;
    }
    // Picking stays off until the target has a texture again. The readback texture lies in system
    // memory and survives a device reset, so it is not rebuilt.
    m_pTargetTexture = TargetTexture();
    if (m_pTargetTexture)
        m_bDeviceLost = false;
}
