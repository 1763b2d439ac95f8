#include "base/graphics/DifferencePass.h"

#include "base/graphics/EShader.h"

DifferencePass::DifferencePass(uint32 shaderNumber) : BlurPass(shaderNumber) {}

bool DifferencePass::IsHorizontal() const
{
    return m_uiShader == kShaderBlurX;
}

void DifferencePass::ComputeKernel()
{
    const int taps = m_usTaps < 3 ? 3 : m_usTaps;
    const int half = taps / 2;
    const float step = GetTexelSize() * m_fSpread;
    for (int i = 0; i < kMaxTaps; ++i)
    {
        const int x = i - half;
        m_afPixelOffset[i] = i < taps ? float(x) * step : 0.0f;
        // The integer quotient: only the end taps weigh; the sum is 0, so no normalising.
        m_afPixelWeight[i] = i < taps ? float(x / half) : 0.0f;
    }
    m_bDirty = false;
}
