#include "game/frontend/MissionAccess.h"

#include "base/utils/XMLFile.h"

WString MissionAccess::s_sCurrentBriefing = u"meetingstandard";
bool MissionAccess::s_bMissionStarted = false;

bool SaveMissionParameters(XMLFile& file)
{
    return file.EnterTag("missionparameters") && file.LeaveTag();
}

bool LoadMissionParameters(XMLFile& file)
{
    return file.EnterTag("missionparameters", true) && file.LeaveTag();
}
