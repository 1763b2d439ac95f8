#include "game/frontend/MissionAccess.h"

#include "base/utils/XMLFile.h"

WString MissionAccess::s_sCurrentBriefing = u"meetingstandard";
bool MissionAccess::s_bMissionStarted = false;

bool SaveMissionParameters(XMLFile& file)
{
    return file.EnterTag("missionparameters") && file.LeaveTag();
}

// A profile without the block keeps the defaults and loads; so does the block as it is
// written so far, empty, since an element with no child reads back as none.
bool LoadMissionParameters(XMLFile& file)
{
    if (file.EnterTag("missionparameters", true))
        file.LeaveTag();
    return true;
}
