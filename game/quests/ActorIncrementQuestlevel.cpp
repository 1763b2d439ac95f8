/*
 * Raises the current user's quest level by one, then lets the shop and the quest system follow.
 * The level must be raised first, since both later steps depend on the new value.
 */
#include "game/quests/ActorIncrementQuestlevel.h"

#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/hud/GuiShop.h"
#include "game/users/UserManager.h"

ActorIncrementQuestlevel::ActorIncrementQuestlevel() : Command(kCmdActorIncrementQuestlevel) {}

bool ActorIncrementQuestlevel::Execute()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar || !avatar->HasVariable<uint32>(QUESTLEVEL))
        return true;
    // The reference changes the value in place, so the change is announced separately on the next
    // line.
    const uint32 level = ++avatar->GetVariable<uint32>(QUESTLEVEL);
    avatar->SetVariableChanged<uint32>(QUESTLEVEL);
    GUISHOP()->RefillItems();
    // Going from level 2 to 3 looks for "onincreasequestlevel_3"; a level without such a file
    // simply starts no quest.
    const WString name = ToWide("onincreasequestlevel_" + std::to_string(level));
    if (QUESTSYSTEM()->QuestFileExists(name))
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(WString()), DataEntryName(name));
    return true;
}
