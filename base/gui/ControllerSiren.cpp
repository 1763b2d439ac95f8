/*
 * Runs half cycles without end: each counts up to the duration, fires its events, flips direction
 * and takes a new start through Begin.
 */
#include "base/gui/ControllerSiren.h"

#include "base/gui/GuiIds.h"

namespace gui
{
void ControllerSiren::Update()
{
    if (!m_bEnabled)
    {
        m_bStarted = false;
        return;
    }
    if (!Check())
    {
        m_bTowardsA = true;
        m_bStarted = false;
        return;
    }
    ++m_iCounter;
    if (!m_bStarted)
    {
        m_bTowardsA = true;
        m_bStarted = true;
        m_iCounter = 0;
        Begin();
        ApplyToA(0.0f);
        return;
    }
    // With duration 4, the start update shows 0, the fourth after it reaches A and the eighth B.
    const float t = m_iDuration == 0 ? 1.0f : static_cast<float>(m_iCounter) / static_cast<float>(m_iDuration);
    if (m_iDuration > 0 && t < 1.0f)
    {
        m_bTowardsA ? ApplyToA(t) : ApplyToB(t);
        return;
    }
    // The turn event fires before the end state is applied, the reached event after it; either may
    // delete this controller.
    if (!Fire(evtSirenTurn))
        return;
    m_bTowardsA ? ApplyToA(1.0f) : ApplyToB(1.0f);
    if (!Fire(m_bTowardsA ? evtSirenReachedA : evtSirenReachedB))
        return;
    m_bTowardsA = !m_bTowardsA;
    m_iCounter = 0;
    OnTurn();
    // The next half starts from where this one ended.
    Begin();
}
} // namespace gui
