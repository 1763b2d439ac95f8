/*
 * Steps a one-shot run: the first update shows the start state, later ones count up to the
 * duration, and Finish shows the end and fires the event.
 */
#include "base/gui/ControllerSet.h"

#include "base/gui/GuiIds.h"

namespace gui
{
void ControllerSet::Update()
{
    if (!m_bEnabled || !Check())
    {
        m_bStarted = m_bFinished = false;
        return;
    }
    if (!m_bAnimated)
    {
        if (m_bStarted)
            return;
        Begin();
        m_bStarted = true;
        Finish();
        return;
    }
    if (m_bFinished)
    {
        // The end state is held; the counter stays where it finished.
        Apply(1.0f);
        return;
    }
    ++m_iCounter;
    if (!m_bStarted)
    {
        Begin();
        Apply(0.0f);
        m_iCounter = 0;
        m_bStarted = true;
        return;
    }
    // With duration 4, the updates after the start show 0.25, 0.5 and 0.75, and the next one
    // finishes; duration 0 finishes on the first.
    const float t = m_iDuration == 0 ? 1.0f : static_cast<float>(m_iCounter) / static_cast<float>(m_iDuration);
    if (m_iDuration > 0 && t < 1.0f)
    {
        Apply(t);
        return;
    }
    Finish();
}

bool ControllerSet::Finish()
{
    Apply(1.0f);
    End();
    // After false this object is gone, so m_bFinished must not be written.
    if (!Fire(evtControllerFinished))
        return false;
    m_bFinished = true;
    return true;
}
} // namespace gui
