/*
 * Swings the target's relative rectangle from the one captured at Begin towards A or B; a target
 * must be set first, as the constructor passes none.
 */
#include "base/gui/ControllerSirenPosSize.h"

#include "base/gui/Component.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 ControllerSirenPosSize::TYPE = NextControllerTypeId();

ControllerSirenPosSize::ControllerSirenPosSize() : ControllerSiren(nullptr, TYPE) {}

bool ControllerSirenPosSize::Check()
{
    return CheckGeometry();
}

void ControllerSirenPosSize::Begin()
{
    if (!m_pTarget)
        return;
    m_fStart[0] = m_pTarget->GetRelX();
    m_fStart[1] = m_pTarget->GetRelY();
    m_fStart[2] = m_pTarget->GetRelWidth();
    m_fStart[3] = m_pTarget->GetRelHeight();
}

void ControllerSirenPosSize::ApplyToA(float t)
{
    ApplyTowards(m_fA, t);
}

void ControllerSirenPosSize::ApplyToB(float t)
{
    ApplyTowards(m_fB, t);
}

void ControllerSirenPosSize::ApplyTowards(const float target[4], float t)
{
    if (!m_pTarget)
        return;
    m_pTarget->m_bGeometryAnimated = true;
    m_pTarget->SetRelRect(Lerp(m_fStart[0], target[0], t), Lerp(m_fStart[1], target[1], t),
                          Lerp(m_fStart[2], target[2], t), Lerp(m_fStart[3], target[3], t), true);
}

// A is the rectangle at the time of the call, so a call in mid-swing makes the swung rectangle the
// new A. With x 0.4, width 0.2 and scale 1.5, B gets x 0.35 and width 0.3.
void ControllerSirenPosSize::SetPulse(float scale)
{
    if (!m_pTarget)
        return;
    const float x = m_pTarget->GetRelX(), y = m_pTarget->GetRelY();
    const float w = m_pTarget->GetRelWidth(), h = m_pTarget->GetRelHeight();
    const float a[4] = {x, y, w, h};
    ScaleAboutCentre(a, scale, m_fB);
    for (int i = 0; i < 4; ++i)
        m_fA[i] = a[i];
}
} // namespace gui
