#pragma once
// The clock of the AI: the count of AI ticks since the start of the game, on which every
// controller schedules its work, the number of AI steps per timer event (the game speed)
// and a second tick counter from which the terrain's integration time is set. Advancing it
// per step is the application's AI module's business.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AITime : public Singleton<AITime>
{
public:
    // One AI step: both counters go up by one; the event log gets an action line.
    void IncCount();
    // Jumps the count (loading, a new game, a received location); the integration ticks
    // stay, and the terrain time is set from them.
    void SetCount(int64 count);
    // Sets the terrain's integration time from the integration ticks.
    void SyncTerrainTime();

    int64 GetCount() const { return m_iCount; }
    // The count as controllers schedule on it: its low 32 bits, signed.
    int32 GetCount32() const { return static_cast<int32>(static_cast<uint32>(m_iCount)); }
    int64 GetIntegrationTicks() const { return m_iIntegrationTicks; }
    // A location load starts the terrain's running time anew.
    void ResetIntegrationTicks() { m_iIntegrationTicks = 0; }

    // AI steps per timer event: 0 pauses the AI; 1, 2 or 4 while it runs.
    int32 GetTimeSpeed() const { return m_iTimeSpeed; }
    void SetTimeSpeed(int32 speed) { m_iTimeSpeed = speed; }

    // The developer's pause: while set, the timer events step no AI.
    void SetPaused(bool paused) { m_bPaused = paused; }
    bool m_bPaused = false;

private:
    int64 m_iCount = 0;
    int32 m_iTimeSpeed = 1;
    int64 m_iIntegrationTicks = 0;
};

AITime* AITIME();
