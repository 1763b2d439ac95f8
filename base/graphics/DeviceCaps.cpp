/*
 * Caches the device's capabilities and answers questions from that copy. Query fills it, settles
 * instancing and only then marks it valid; Invalidate withdraws the filter and size answers until
 * the next Query.
 */
#include "base/graphics/DeviceCaps.h"

#include <memory>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiRenderer.h"
#include "platform/d3d9/D3D9.h"

namespace
{
// Texture filter capability bits per stage and filter (index filter - 1).
constexpr std::uint32_t kFilterCapBits[3][3] = {
    {0x100u, 0x200u, 0x400u},             // minification: point, linear, anisotropic
    {0x1000000u, 0x2000000u, 0x4000000u}, // magnification
    {0x10000u, 0x20000u, 0u},             // mip: anisotropic is taken as linear
};
constexpr std::uint32_t kTextureCapsPow2 = 0x2u;
constexpr std::uint32_t kTextureCapsNonPow2Conditional = 0x100u;
// Equals D3DVS_VERSION(3, 0), so a plain integer comparison orders versions.
constexpr std::uint32_t kVertexShader30 = 0xFFFE0300u;
constexpr std::uint32_t kInstancingFormat = MAKEFOURCC('I', 'N', 'S', 'T');
} // namespace

bool DeviceCaps::Query()
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!device || FAILED(device->GetDeviceCaps(&s_kCaps)))
        return false;
    CheckInstancing(device);
    s_bValid = true;
    return true;
}

// Reads s_kCaps, so the caps must be fetched first. Shader version 3.0 is enough by itself; older
// devices are probed for a special surface format.
void DeviceCaps::CheckInstancing(IDirect3DDevice9* device)
{
    if (s_kCaps.VertexShaderVersion >= kVertexShader30)
    {
        s_bInstancing = true;
        return;
    }
    IDirect3D9* d3d = NiDX9Renderer::GetD3DObject();
    s_bInstancing = d3d && d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_SURFACE,
                                                  static_cast<D3DFORMAT>(kInstancingFormat)) == D3D_OK;
    // The vendor's switch for instancing.
    if (s_bInstancing && device)
        device->SetRenderState(D3DRS_POINTSIZE, kInstancingFormat);
}

std::uint32_t DeviceCaps::GetSupportedFilter(std::uint32_t filter, std::uint32_t stage)
{
    if (!s_bValid)
        return kFilterNone;
    if (filter < kFilterPoint || filter > kFilterAnisotropic)
        return filter;
    if (stage > kStageMip)
        return kFilterNone;
    // Steps down to the next weaker filter: anisotropic at the mip stage has no bit and ends at
    // linear if that is supported. The loop stops at 0, so the unsigned value cannot wrap.
    for (; filter >= kFilterPoint; --filter)
    {
        const std::uint32_t bit = kFilterCapBits[stage][filter - 1];
        if (bit && (s_kCaps.TextureFilterCaps & bit))
            return filter;
    }
    return kFilterNone;
}

bool DeviceCaps::HasUnrestrictedTextureSizes()
{
    // Conditional support for other sizes counts as restricted, so both bits must be clear.
    return s_bValid && !(s_kCaps.TextureCaps & (kTextureCapsPow2 | kTextureCapsNonPow2Conditional));
}
