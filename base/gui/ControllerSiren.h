#pragma once
// A controller that swings its target back and forth while its condition holds: from
// where it is to state A, then to B, A, B and so on, one half cycle per duration.
#include "base/gui/Controller.h"

namespace gui
{
class ControllerSiren : public Controller
{
public:
    ControllerSiren(Component* target, int32 typeId) : Controller(target, typeId) {}

    void Update() override;
    // Takes the start of the next half cycle from the target.
    virtual void Begin() {}
    virtual void ApplyToA(float) {}
    virtual void ApplyToB(float) {}
    virtual void OnTurn() {}

    bool IsStarted() const { return m_bStarted; }
    bool IsTowardsA() const { return m_bTowardsA; }

    int32 m_iDuration = 100;

protected:
    bool m_bStarted = false;
    int32 m_iCounter = 0;
    bool m_bTowardsA = true;
};
} // namespace gui
