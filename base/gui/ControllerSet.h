#pragma once
// A controller that runs once from a start state to an end state over a number of GUI
// updates while its condition holds, then holds the end state and reports its finish.
// It starts over from Begin whenever the condition fails or it is switched off.
#include "base/gui/Controller.h"

namespace gui
{
class ControllerSet : public Controller
{
public:
    ControllerSet(Component* target, int32 typeId) : Controller(target, typeId) {}

    void Update() override;
    // Takes the start (and relative end) values from the target.
    virtual void Begin() {}
    // Shows the state at t in [0, 1].
    virtual void Apply(float) {}
    virtual void End() {}

    bool IsStarted() const { return m_bStarted; }
    bool IsFinished() const { return m_bFinished; }

    bool m_bAnimated = true;
    int32 m_iDuration = 100;

protected:
    bool m_bStarted = false;
    bool m_bFinished = false;
    int32 m_iCounter = 0;

private:
    // Apply(1), End and the finish callbacks; false when a callback deleted this controller.
    bool Finish();
};
} // namespace gui
