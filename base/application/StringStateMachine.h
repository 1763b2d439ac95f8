#pragma once
// States addressed by name. Anyone may request the next state at any time; the change
// itself happens at the next Update: the old state is left, the new one entered, and the
// new one ticked. The derived class supplies what leaving, entering and ticking mean.
#include "base/utils/Types.h"

class StringStateMachine
{
public:
    explicit StringStateMachine(const String& initial);
    virtual ~StringStateMachine();

    virtual void TickState() = 0;
    virtual void LeaveState(const String& name, const String& next) = 0;
    virtual void EnterState(const String& name, const String& previous) = 0;
    // False refuses the change; the current state stays.
    virtual bool AllowStateChange(const String& next, const String& current);
    // After a performed change; the answer is not used.
    virtual bool OnStateChanged(const String& current, const String& previous);

    // A later request before the next Update replaces this one. With sameLocation the
    // change runs even when name is the current state (left and entered again).
    void SetNextState(const String& name, bool sameLocation);
    // Either ticks the current state or performs the pending change and ticks the new one.
    void Update();
    // Leaves the current state without entering another (the end of the run).
    void LeaveCurrentState();

    const String& GetCurrentState() const { return m_sCurrent; }
    const String& GetPreviousState() const { return m_sPrevious; }
    const String& GetRequestedState() const { return m_sRequested; }
    bool IsSameLocation() const { return m_bSameLocation; }
    // Changes whenever the current state does, and differs between machines: an answer
    // kept about the current state holds while this stays the same.
    uint64 GetStateGeneration() const { return m_uGeneration; }

private:
    String m_sCurrent;
    String m_sPrevious;
    String m_sRequested;
    bool m_bSameLocation = false;
    uint64 m_uGeneration = 0;
};
