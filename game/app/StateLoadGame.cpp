/*
 * Pairs entry with leaving: what entry switches off, leaving switches on again, so a change to one
 * side needs its counterpart on the other.
 */
#include "game/app/StateLoadGame.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/application/audio/AudioSystem.h"
#include "game/app/StateServices.h"
#include "game/users/UserManager.h"

StateLoadGame::StateLoadGame()
    : LocationState("loadgame", u"avatar"), m_musicList(ReadStateMusicList(u"loadgame", "statemusiclist"))
{
}

void StateLoadGame::OnStateEnter(const String& /*previous*/)
{
    StepStateLoadBar(FetchStateLoadBar(), u"LoadingLocation");
    LoadLevelLocation(m_sLocationFilePath, false);
    EnableDirectActorControl(false);
    QUESTSYSTEM()->Enable(false);
    OpenWindowOfClass("GuiAvatarSelection");
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->SetMusicList(m_musicList);
}

void StateLoadGame::OnStateLeave(const String& /*next*/)
{
    FetchStateLoadBar();
    // The quests are removed by id from a local list, which removal cannot disturb, and before
    // processing is enabled again, so none of them runs on.
    STDvector<QuestPtr> quests;
    USERMANAGER()->GetCurrentUserQuests(quests);
    for (const QuestPtr& quest : quests)
        QUESTSYSTEM()->RemoveQuest(quest->m_uId);
    CloseWindowOfClass("GuiAvatarSelection");
    QUESTSYSTEM()->Enable(true);
    EnableDirectActorControl(true);
}
