/*
 * Fades three target colours at once: Begin fixes the end points and Apply blends between them,
 * marking the target as colour-animated.
 */
#include "base/gui/ControllerSetColor.h"

#include "base/gui/Component.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 ControllerSetColor::TYPE = NextControllerTypeId();

ControllerSetColor::ControllerSetColor(Component* target) : ControllerSet(target, TYPE) {}

bool ControllerSetColor::Check()
{
    return CheckColour();
}

void ControllerSetColor::Begin()
{
    if (!m_pTarget)
        return;
    // A set start or end keeps its stored colours; with both unset, both come from the same
    // capture and the fade shows no change.
    if (!m_bStartAsSet)
        CaptureColors(m_kStart);
    if (!m_bEndAsSet)
        CaptureColors(m_kEnd);
}

void ControllerSetColor::Apply(float t)
{
    if (!m_pTarget)
        return;
    m_pTarget->m_bColorAnimated = true;
    m_pTarget->SetColors(Lerp(m_kStart[0], m_kEnd[0], t), Lerp(m_kStart[1], m_kEnd[1], t),
                         Lerp(m_kStart[2], m_kEnd[2], t));
}
} // namespace gui
