#pragma once
// A filter pass whose kernel takes the difference of the outermost taps (-1 at the first,
// +1 at the last, 0 between), spread by a factor of texels.
#include "base/graphics/BlurPass.h"

class DifferencePass : public BlurPass
{
public:
    explicit DifferencePass(uint32 shaderNumber);

    // Only BlurX runs along x.
    bool IsHorizontal() const override;
    void ComputeKernel() override;

    float m_fSpread = 1.0f;
};
