#pragma once
// The mission the front end set up: the name of the meeting dialog that opens the player's
// day (its briefing) and whether the mission has started.
#include "base/utils/Types.h"

class MissionAccess
{
public:
    static WString s_sCurrentBriefing;
    static bool s_bMissionStarted;
};
