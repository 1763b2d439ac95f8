#pragma once
// The render-state cache the Direct3D 9 renderer makes once its device exists: the base
// cache with the device's depth bias, vertex formats, mixed vertex processing and the
// defaults a reset starts from.
#include "engine/dx9renderer/NiD3DStateCache.h"

class NiDX9StateCache final : public NiD3DStateCache
{
public:
    // created and depthBuffer are the renderer's two true flags; sixteenBitDepth is the
    // 16-bit-depth flag of this renderer's own depth format. The caller runs InitDefaults.
    NiDX9StateCache(NiDX9Renderer* renderer, const D3DCAPS9& caps, bool created, bool depthBuffer,
                    bool sixteenBitDepth, bool stencil);

    float GetDepthBias() const override;
    void SetDepthBias(float bias) override;
    void SaveVertexFormat() override;
    void RestoreVertexFormat() override;
    void SetSoftwareVertexProcessing(bool software) override;
    bool GetSoftwareVertexProcessing() const override;
    void InitDefaults() override;
    void InitFromCaps() override;

private:
    bool m_bMixedVertexProcessing = false;
};
