/*
 * Resolves a data entry to an achievement number and has the user manager add or remove it;
 * loading only stores the entry's name and folder, and the entry is looked up at execution.
 */
#include "game/quests/UnlockAchievement.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/Config.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

UnlockAchievement::UnlockAchievement() : Command(kCmdUnlockAchievement) {}

bool UnlockAchievement::LoadParameters(XMLFile& reader)
{
    // One buffer serves both texts, so the name is converted before the next Read reuses it.
    String text;
    if (!reader.Read("objectname", &text))
        return QuestCommandFailed(u"UnlockAchievement", __LINE__, u"Could not read achievement name");
    m_sObjectName = ToWide(text);
    if (!reader.Read("objectfolder", &text))
        return QuestCommandFailed(u"UnlockAchievement", __LINE__, u"Could not read achievement folder");
    m_sObjectFolder = ToWide(text);
    if (!reader.Read("unlock", &m_bUnlock))
        return QuestCommandFailed(u"UnlockAchievement", __LINE__, u"Could not read achievement unlock");
    return true;
}

bool UnlockAchievement::Execute()
{
    if (!Config::Exists(m_sObjectName, m_sObjectFolder))
        return false;
    Config entry(m_sObjectName, m_sObjectFolder);
    // An entry without the id ends here as done, so the fallback 0 below is not handed on as an
    // achievement.
    if (!entry.HasValue<uint16>("achievementid"))
        return true;
    const uint16 id = entry.GetValue<uint16>("achievementid", nullptr, 0);
    if (m_bUnlock)
        USERMANAGER()->AddAchievement(id);
    else
        USERMANAGER()->RemoveAchievement(id);
    return true;
}
