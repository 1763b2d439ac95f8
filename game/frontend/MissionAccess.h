#pragma once
// The mission the front end set up: the name of the meeting dialog that opens the player's
// day (its briefing) and whether the mission has started. The user's profile keeps the
// mission parameters in a block of their own ("missionparameters"), so far empty.
#include "base/utils/Types.h"

class XMLFile;

class MissionAccess
{
public:
    static WString s_sCurrentBriefing;
    static bool s_bMissionStarted;
};

bool SaveMissionParameters(XMLFile& file);
// True also without the block (an older profile's, or this empty one's).
bool LoadMissionParameters(XMLFile& file);
