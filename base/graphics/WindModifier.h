#pragma once
// Turns the horizontal motion of weather particles into the wind: each update pushes the
// velocity by the wind over the step and keeps its horizontal speed at the wind's speed; the
// vertical speed stays. The weather AI writes the speed and angle. Shared by every weather
// effect that asks for it; keeps the engine modifier's type record.
#include "engine/particles/NiPSysModifier.h"

class WindModifier : public NiPSysModifier
{
public:
    WindModifier();

    void Update(float time, NiPSysData* data) override;
    void SetActive(bool active) override;

    float m_fAngle = 0.0f; // radians
    float m_fSpeed = 0.0f;
    float m_fLastTime = 0.0f;
};
