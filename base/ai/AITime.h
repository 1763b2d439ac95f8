#pragma once
// The game's clock for the AI.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AITime : public Singleton<AITime>
{
public:
    // 0 while the game is paused; 1, 2 or 4 while it runs.
    int32 GetTimeSpeed() const { return m_iTimeSpeed; }
    void SetTimeSpeed(int32 speed) { m_iTimeSpeed = speed; }

private:
    int32 m_iTimeSpeed = 1;
};

AITime* AITIME();
