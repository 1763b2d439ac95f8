#include "game/frontend/MissionAccess.h"

WString MissionAccess::s_sCurrentBriefing = u"meetingstandard";
bool MissionAccess::s_bMissionStarted = false;
