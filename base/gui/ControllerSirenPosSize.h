#pragma once
// Swings its target's relative rectangle between rectangles A and B. Made without a
// target; the owner sets it (the manager's highlight pulse).
#include "base/gui/ControllerSiren.h"

namespace gui
{
class ControllerSirenPosSize : public ControllerSiren
{
public:
    static const int32 TYPE;

    ControllerSirenPosSize();

    bool Check() override;
    void Begin() override;
    void ApplyToA(float t) override;
    void ApplyToB(float t) override;

    // A := the target's rectangle; B := it scaled by scale about its centre.
    void SetPulse(float scale);

    // x, y, width, height.
    float m_fStart[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_fA[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_fB[4] = {1.0f, 1.0f, 1.0f, 1.0f};

private:
    void ApplyTowards(const float target[4], float t);
};
} // namespace gui
