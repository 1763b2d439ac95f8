/*
 * Blurs the base texture along one axis with a normalised Gaussian kernel computed on the CPU.
 * Resize and SetTapCount only mark the kernel dirty; the next Draw recomputes it, sends both
 * arrays to the shader as global constants and then draws the quad. Code that writes m_usTaps
 * directly has to set m_bDirty as well, or the old kernel stays in use.
 */
#include "base/graphics/BlurPass.h"

#include <cmath>
#include <numbers>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/EShader.h"
#include "engine/dx9renderer/NiDX9RenderTarget.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/shaders/NiD3DShaderFactory.h"

BlurPass::BlurPass(uint32 shaderNumber) : m_uiShader(shaderNumber) {}

bool BlurPass::Initialize()
{
    if (!ScreenPass::Initialize())
        return false;
    ScreenQuadPass::SetShader(CShaderSystem::Exists() ? SHADERSYSTEM()->GetShader(int32(m_uiShader)) : nullptr);
    return true;
}

void BlurPass::Draw(NiCamera* camera)
{
    if (m_bDirty)
        ComputeKernel();
    NiD3DShaderFactory::SetGlobalShaderConstant("g_afPixelOffset", sizeof(m_afPixelOffset), m_afPixelOffset);
    NiD3DShaderFactory::SetGlobalShaderConstant("g_afPixelWeight", sizeof(m_afPixelWeight), m_afPixelWeight);
    ScreenQuadPass::Draw(camera);
}

void BlurPass::Resize()
{
    ScreenQuadPass::Resize();
    m_bDirty = true;
}

bool BlurPass::IsHorizontal() const
{
    return m_uiShader == kShaderBlurX || m_uiShader == kShaderShadowMapGeneration_FilterH;
}

float BlurPass::GetTexelSize() const
{
    uint32 width = 0;
    uint32 height = 0;
    GetTargetSize(width, height);
    const uint32 size = IsHorizontal() ? width : height;
    return size ? 1.0f / float(size) : 0.0f;
}

void BlurPass::ComputeKernel()
{
    // A Gaussian of sigma 2, normalised over the taps in use.
    const int taps = m_usTaps < 3 ? 3 : m_usTaps;
    const float texel = GetTexelSize();
    const float scale = float(1.0 / std::sqrt(8.0 * std::numbers::pi));
    float sum = 0.0f;
    for (int i = 0; i < kMaxTaps; ++i)
    {
        // With 5 taps x runs from −2 to 2 and the normalised weights are about 0.152, 0.222,
        // 0.251, 0.222, 0.152. Slots past the taps hold 0, so the shader can read all 13.
        const float x = float(i - taps / 2);
        m_afPixelOffset[i] = i < taps ? x * texel : 0.0f;
        m_afPixelWeight[i] = i < taps ? std::exp(-x * x / 8.0f) * scale : 0.0f;
        sum += m_afPixelWeight[i];
    }
    if (sum > 0.0f)
        for (float& weight : m_afPixelWeight)
            weight /= sum;
    m_bDirty = false;
}

int32 SetTapCount(BlurPass& pass, int32 count)
{
    // The kernel needs a middle tap, hence the odd count: 4 becomes 5, 14 becomes 15 and then 13,
    // 0 becomes 1 and then 3.
    if (count % 2 == 0)
        ++count;
    if (count > BlurPass::kMaxTaps)
        count = BlurPass::kMaxTaps;
    if (count < 3)
        count = 3;
    if (count != pass.m_usTaps)
    {
        pass.m_usTaps = uint16(count);
        pass.m_bDirty = true;
    }
    return count;
}
