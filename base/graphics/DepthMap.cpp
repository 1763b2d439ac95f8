/*
 * Renders the scene into a float texture and records the matrices of that pass. Initialize sets
 * the size and Create builds texture and target; Update can also call Create itself when the map
 * is needed but not built. OnDeviceReset frees the device objects on loss and rebuilds them after
 * the reset, with m_bDeviceLost holding Update off in between.
 */
#include "base/graphics/DepthMap.h"

#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/RenderTargetTextures.h"
#include "engine/dx9renderer/NiDX9Direct3DTexture.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9Math.h"

namespace
{
NiDX9Renderer* DepthRenderer()
{
    return NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
}

// 1000 becomes 1024, 1024 stays, and zero or less gives 0.
int32 NextPowerOfTwo(int32 value)
{
    int32 power = 1;
    while (power < value)
        power *= 2;
    return value <= 0 ? 0 : power;
}
} // namespace

DepthMap::DepthMap() = default;

DepthMap::~DepthMap()
{
    Release();
}

DepthMap* DEPTHMAP()
{
    return DepthMap::Instance();
}

NiTexture* DepthMap::GetDepthTexture() const
{
    return m_spTexture;
}

bool DepthMap::Initialize(int32 width, int32 height)
{
    Release();
    m_iWidth = width;
    m_iHeight = height;
    return Create();
}

// With rewrap the new Direct3D texture goes into the existing wrapper, so pointers from
// GetDepthTexture stay good across a reset. Until a wrapper has accepted the texture, it must be
// released here on failure.
bool DepthMap::CreateMap(bool rewrap)
{
    NiDX9Renderer* renderer = DepthRenderer();
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    IDirect3DTexture9* texture = CreateRenderTargetTexture(device, D3DFMT_R16F, uint32(m_iWidth), uint32(m_iHeight));
    if (!texture)
        return false;
    if (rewrap)
    {
        if (!renderer->RewrapD3DTexture(m_spTexture, texture))
        {
            texture->Release();
            return false;
        }
    }
    else
    {
        NiRefPtr<NiDX9Direct3DTexture> wrapper = renderer->WrapD3DTexture(texture);
        if (!wrapper)
        {
            texture->Release();
            return false;
        }
        wrapper->SetSize(uint32(m_iWidth), uint32(m_iHeight));
        m_spTexture = wrapper.Get();
    }
    m_pTarget.reset(CreateTextureRenderTarget(device, texture));
    return m_pTarget != nullptr;
}

bool DepthMap::Create()
{
    if (m_bInitialized)
        return true;
    // -1 means that no size was ever set.
    if (m_iWidth == -1 || m_iHeight == -1)
        return false;
    NiDX9Renderer* renderer = DepthRenderer();
    m_iFormat = renderer && IsRenderTargetFormatUsable(*renderer, D3DFMT_R16F) ? 0 : -1;
    if (m_iFormat < 0)
    {
        Release();
        return false;
    }
    if (!DeviceCaps::HasUnrestrictedTextureSizes())
    {
        // The raised size replaces the requested one, 1280 x 720 becoming 2048 x 1024, and is used
        // again after a reset.
        m_iWidth = NextPowerOfTwo(m_iWidth);
        m_iHeight = NextPowerOfTwo(m_iHeight);
    }
    if (!CreateMap(false))
    {
        Release();
        return false;
    }
    m_bInitialized = true;
    return true;
}

// The size is kept, so Create can build the map again.
void DepthMap::Release()
{
    m_bInitialized = false;
    m_spTexture = nullptr;
    m_iFormat = -1;
    m_pTarget.reset();
}

void DepthMap::Update(NiCamera* camera)
{
    // The order matters: Create runs only when the map is needed and the device is present.
    if (!m_bNeeded || m_bDeviceLost || !(m_bInitialized || Create()) || !camera || !m_spTexture)
        return;
    NiDX9Renderer* renderer = DepthRenderer();
    if (!renderer || !renderer->BeginRenderTarget(m_pTarget.get()))
        return;
    GraphicSystemImpl& graphics = *GRAPHICSYSTEM();
    graphics.SetDrawMode(GraphicSystemImpl::kRenderDepthMap);
    // Pixels that nothing covers keep the value 1.
    renderer->SetClearColorA(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer->BeginScene();
    graphics.Draw(camera, nullptr, nullptr);

    D3DXMATRIX product, inverse;
    D3DXMatrixMultiply(&product, &renderer->GetViewMatrix(), &renderer->GetProjectionMatrix());
    // D3DXMatrixInverse returns null for a singular matrix; the product then stands in for its
    // inverse.
    if (!D3DXMatrixInverse(&inverse, nullptr, &product))
        inverse = product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            // Row by row: element (3, 1) lands at index 13.
            m_afViewProj[4 * r + c] = product.m[r][c];
            m_afViewProjInv[4 * r + c] = inverse.m[r][c];
        }

    renderer->EndScene();
    renderer->FinishRenderTarget();
    renderer->BeginRenderTarget(nullptr);
    // Without this, later draws would still run in depth mode.
    graphics.SetDrawMode(GraphicSystemImpl::kRenderNormal);
}

bool DepthMap::OnDeviceReset(bool lost)
{
    NiDX9Renderer* renderer = DepthRenderer();
    if (lost)
    {
        m_bDeviceLost = true;
        if (renderer)
            renderer->PurgeTexture(m_spTexture);
        // Direct3D 9 cannot reset while default-pool render targets are alive. m_bInitialized
        // stays set, which tells the reset call to rebuild.
        m_pTarget.reset();
        return renderer != nullptr;
    }
    if (!m_bInitialized)
        return true;
    // On failure m_bDeviceLost stays set and Update keeps returning early.
    if (!renderer || !CreateMap(true))
        return false;
    m_bDeviceLost = false;
    return true;
}
