// The hourly random quest.
#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/MTRand.h"
#include "game/airline/AppAI.h"
#include "game/quests/AppQuestSystem.h"
#include "game/quests/QuestsHost.h"
#include "game/users/UserManager.h"

namespace
{
// A play state other than the meeting; none without an application.
bool IsRandomQuestState()
{
    QuestsHost* host = QuestsHost::Get();
    const String state = host->GetCurrentStateName();
    return host->IsGameStateName(state) && state != "meeting";
}

// The avatar's QUESTLEVEL; 0 without an avatar or the variable.
uint32 CurrentQuestLevel()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar || !avatar->HasVariable<uint32>(QUESTLEVEL))
        return 0;
    return avatar->GetVariable<uint32>(QUESTLEVEL);
}
} // namespace

bool AppQuestSystem::OnHourChange()
{
    // These cheap tests come first, so no random number is drawn in an hour that cannot give a
    // quest.
    if (!m_bGenerateRandomQuests || !IsRandomQuestState() || AppAI::IsNightRunning())
        return false;
    // The draw runs from 1 to 100: with a chance of 30 the draws 1 to 30 pass, 100 lets every draw
    // through and 0 none.
    if (MTRAND()->RandIntMax(99) + 1 > m_uRandomQuestChance)
        return false;
    const uint32 level = CurrentQuestLevel();
    if (level == 0)
        return false;
    STDvector<WString> names;
    // Names of all levels gather in one list, so each name has the same chance whatever its level;
    // level 3 asks for 3, 2 and 1. The counter is unsigned and ends the loop on reaching 0.
    for (uint32 below = level; below >= 1; --below)
        QUESTSYSTEM()->GetRandomQuestNames(static_cast<int32>(below), names);
    if (names.empty())
        return false;
    // RandIntMax includes its bound, hence size minus one; a single name needs no draw.
    const size_t index = names.size() >= 2 ? MTRAND()->RandIntMax(static_cast<uint32>(names.size() - 1)) : 0;
    if (!names[index].empty())
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(WString()), DataEntryName(names[index]));
    return false;
}
