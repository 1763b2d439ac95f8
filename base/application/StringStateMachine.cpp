/*
 * Keeps a requested state name apart from the current one and lets Update carry out the change, so
 * a request made in the middle of a tick does not pull the running state away. Update asks
 * AllowStateChange, then calls LeaveState, EnterState and OnStateChanged in that order and ticks
 * the new state in the same call. A refusal sets the request back to the current name.
 * LeaveCurrentState runs the first half alone.
 */
#include "base/application/StringStateMachine.h"

#include <atomic>

#include "base/application/Timer.h"
#include "base/utils/ErrorLog.h"

namespace
{
// One count for every machine, so that no two states of any machines share a generation.
uint64 NextGeneration()
{
    // Atomic, so machines on different threads draw different numbers. The first number handed out
    // is 1.
    static std::atomic<uint64> s_last{0};
    return ++s_last;
}
} // namespace

StringStateMachine::StringStateMachine(const String& initial)
    : m_sCurrent(initial), m_sPrevious(initial), m_sRequested(initial), m_uGeneration(NextGeneration())
{
}

StringStateMachine::~StringStateMachine() = default;

bool StringStateMachine::AllowStateChange(const String&, const String&)
{
    return true;
}

bool StringStateMachine::OnStateChanged(const String&, const String&)
{
    return true;
}

void StringStateMachine::SetNextState(const String& name, bool sameLocation)
{
    m_sRequested = name;
    m_bSameLocation = sameLocation;
}

void StringStateMachine::Update()
{
    if (m_sRequested == m_sCurrent && !m_bSameLocation)
    {
        TickState();
        return;
    }

    ErrorAt(u"StringStateMachine", __LINE__)->ConsoleFormat(u"Perform state change to state #", m_sRequested);
    Timer stopwatch;
    if (!AllowStateChange(m_sRequested, m_sCurrent))
    {
        ErrorAt(u"StringStateMachine", __LINE__)
            ->ConsoleFormat(u"Perform state change to state # failed", m_sRequested);
        m_sRequested = m_sCurrent;
        return;
    }

    // Copies: the operations below may request yet another state.
    const String next = m_sRequested;
    // While LeaveState runs, GetCurrentState and the generation still belong to the state being
    // left; both are new by the time EnterState runs. Going from "menu" to "game", LeaveState gets
    // ("menu", "game") and EnterState gets ("game", "menu").
    m_sPrevious = m_sCurrent;
    LeaveState(m_sPrevious, next);
    m_sCurrent = next;
    m_uGeneration = NextGeneration();
    EnterState(m_sCurrent, m_sPrevious);
    OnStateChanged(m_sCurrent, m_sPrevious);
    m_bSameLocation = false;

    ErrorAt(u"StringStateMachine", __LINE__)
        ->ConsoleFormat(u"Perform state change to state # succeed", m_sCurrent);
    ErrorAt(u"StringStateMachine", __LINE__)
        ->ConsoleFormat(u"State - changed state/location in # s", static_cast<float>(stopwatch.GetElapsed()));
    TickState();
}

void StringStateMachine::LeaveCurrentState()
{
    // The empty name stands for no next state. AllowStateChange sees it as the target and can
    // refuse, and then nothing is left.
    m_sRequested.clear();
    if (!AllowStateChange(m_sRequested, m_sCurrent))
    {
        ErrorAt(u"StringStateMachine", __LINE__)
            ->ConsoleFormat(u"Perform state change to state # failed", m_sRequested);
        m_sRequested = m_sCurrent;
        return;
    }
    m_sPrevious = m_sCurrent;
    LeaveState(m_sPrevious, m_sRequested);
}
