#pragma once
// A screen pass that filters its base texture with a kernel computed on the CPU and handed
// to the shader as "g_afPixelOffset" and "g_afPixelWeight" (13 floats each). The kernel
// runs along x when the pass is horizontal, else along y, with texel steps of its target.
#include "base/graphics/ScreenQuadPass.h"

class BlurPass : public ScreenQuadPass
{
public:
    static constexpr int kMaxTaps = 13;

    // shaderNumber: the shader system's number of the filter shader.
    explicit BlurPass(uint32 shaderNumber);

    // The base, then the shader system's shader of the pass's number.
    bool Initialize() override;
    // The kernel when dirty, the two constants, the quad.
    void Draw(NiCamera* camera) override;
    void Resize() override;
    // BlurX and the shadow map's horizontal filter run along x.
    virtual bool IsHorizontal() const;
    // Offsets and weights for the current tap count and target; clears dirty.
    virtual void ComputeKernel();

    // Texel step along the filter's axis; 0 without a target.
    float GetTexelSize() const;

    uint16 m_usTaps = 3;
    bool m_bDirty = true;
    uint32 m_uiShader;
    float m_afPixelOffset[kMaxTaps] = {};
    float m_afPixelWeight[kMaxTaps] = {};
};

// An even count is raised by one and the result kept within 3 to 13; a changed count marks
// the kernel dirty. Answers the count the pass now has.
int32 SetTapCount(BlurPass& pass, int32 count);
