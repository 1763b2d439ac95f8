/*
 * Blends the tint and offset from the captured start towards set A or B, and takes the background
 * along only when asked.
 */
#include "base/gui/ControllerSirenColor.h"

#include "base/gui/Component.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 ControllerSirenColor::TYPE = NextControllerTypeId();

ControllerSirenColor::ControllerSirenColor(Component* target) : ControllerSiren(target, TYPE) {}

bool ControllerSirenColor::Check()
{
    return CheckColour();
}

void ControllerSirenColor::Begin()
{
    // Captured again at each turn, so a colour change made by a reached callback becomes the start
    // of the next half.
    if (m_pTarget)
        CaptureColors(m_kStart);
}

void ControllerSirenColor::ApplyToA(float t)
{
    ApplyTowards(m_kA, t);
}

void ControllerSirenColor::ApplyToB(float t)
{
    ApplyTowards(m_kB, t);
}

void ControllerSirenColor::ApplyTowards(const GuiColor target[3], float t)
{
    if (!m_pTarget)
        return;
    m_pTarget->m_bColorAnimated = true;
    // Without the flag, the default colour replaces the target's own background from the first
    // step on.
    const GuiColor background = m_bAnimateBackground ? Lerp(m_kStart[2], target[2], t) : GuiColor{};
    m_pTarget->SetColors(Lerp(m_kStart[0], target[0], t), Lerp(m_kStart[1], target[1], t), background);
}
} // namespace gui
