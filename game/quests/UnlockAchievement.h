#pragma once
// The quest command "unlockachievement": the "achievementid" of a data entry joins the
// current user's unlocked achievements, or leaves them with "unlock" clear.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class UnlockAchievement : public Command
{
public:
    UnlockAchievement();

    // False for an unknown entry; true otherwise, also for an entry without an id.
    bool Execute() override;
    // "objectname", "objectfolder" and "unlock", all required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    bool m_bUnlock = false;
    WString m_sObjectName;
    WString m_sObjectFolder;
};
