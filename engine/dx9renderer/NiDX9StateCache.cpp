/*
 * Fills the render-state cache from the device's caps and creation flags and adds depth bias,
 * vertex format saving and the vertex processing mode to the base cache. The constructor turns its
 * arguments and the caps into flag bits; InitDefaults is a separate, later step.
 */
#include "engine/dx9renderer/NiDX9StateCache.h"

#include <bit>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"

NiDX9StateCache::NiDX9StateCache(NiDX9Renderer* renderer, const D3DCAPS9& caps, bool created, bool depthBuffer,
                                 bool sixteenBitDepth, bool stencil)
    : NiD3DStateCache(renderer, caps)
{
    if (created)
        m_uiFlags |= CREATED;
    if (depthBuffer)
        m_uiFlags |= DEPTH_BUFFER;
    InitFromCaps();
    // Kept per cache: a shared default would carry one renderer's depth into the next.
    m_uiDefaultZEnable = depthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
    if (stencil)
    {
        // Asking for a stencil turns the depth default on even when depthBuffer is false.
        m_uiDefaultZEnable = D3DZB_TRUE;
        m_uiFlags |= STENCIL;
    }
    m_bSixteenBitDepth = sixteenBitDepth;
    m_spConstants = new NiD3DConstantRegisterCache(renderer, caps, this);
}

void NiDX9StateCache::InitFromCaps()
{
    if ((m_kCaps.RasterCaps & D3DPRASTERCAPS_FOGTABLE) && (m_kCaps.RasterCaps & D3DPRASTERCAPS_WFOG))
        m_uiFlags |= TABLE_FOG;
    if (m_kCaps.TextureAddressCaps & D3DPTADDRESSCAPS_BORDER)
        m_uiFlags |= BORDER_ADDRESSING;
    if (m_kCaps.RasterCaps & D3DPRASTERCAPS_WBUFFER)
        m_uiFlags |= W_BUFFER;
    const std::uint32_t behaviour = m_pkRenderer ? m_pkRenderer->GetBehaviourFlags() : 0;
    m_bMixedVertexProcessing = (behaviour & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    // Software is what remains when neither other mode was requested: behaviour 0, as with a null
    // renderer, gives software true and mixed false.
    m_bSoftwareVertexProcessing =
        !(behaviour & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING));
}

float NiDX9StateCache::GetDepthBias() const
{
    // Render states hold 32-bit integers, so the bits are reinterpreted, not converted: 0x3F800000
    // reads back as 1.0.
    return std::bit_cast<float>(GetRenderState(D3DRS_DEPTHBIAS));
}

void NiDX9StateCache::SetDepthBias(float bias)
{
    SetFloatState(D3DRS_DEPTHBIAS, bias);
}

void NiDX9StateCache::SaveVertexFormat()
{
    // There is one saved slot, so a second save before the restore replaces the first.
    m_uiSavedFVF = m_uiFVF;
    m_kDeclaration.m_pkSaved = m_kDeclaration.m_pkCurrent;
}

void NiDX9StateCache::RestoreVertexFormat()
{
    RestoreFVF();
    RestoreVertexDeclaration();
}

void NiDX9StateCache::SetSoftwareVertexProcessing(bool software)
{
    // Direct3D 9 lets only a mixed device switch modes; on others the mode found by InitFromCaps
    // stands.
    if (!m_bMixedVertexProcessing || software == m_bSoftwareVertexProcessing)
        return;
    m_bSoftwareVertexProcessing = software;
    m_spDevice->SetSoftwareVertexProcessing(software);
    ClearVertexShader(m_kVertexShader.m_pkCurrent);
}

bool NiDX9StateCache::GetSoftwareVertexProcessing() const
{
    return m_bSoftwareVertexProcessing;
}

void NiDX9StateCache::InitDefaults()
{
    SetDefaultStates(true);
}
