/*
 * Closes a mission by settling the campaign progress first and the change of state last. Execute
 * unlocks the next mission after a win, shows the result if asked to, chooses the mission to play
 * next, and then requests either a new game with the same avatar or the main menu.
 */
#include "game/quests/SystemEndMission.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Manager.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/XMLFile.h"
#include "game/frontend/MissionAccess.h"
#include "game/quests/QuestsHost.h"
#include "game/users/UserManager.h"

namespace
{
// The message box's button codes: none at a place, "Ok".
constexpr int32 kEndNoButton = 11;
constexpr int32 kEndOkButton = 0;
} // namespace

SystemEndMission::SystemEndMission() : Command(kCmdSystemEndMission) {}

bool SystemEndMission::LoadParameters(XMLFile& reader)
{
    reader.Read("playerwon", &m_bPlayerWon, true);
    reader.Read("messagebox", &m_bMessageBox, true);
    return true;
}

bool SystemEndMission::Execute()
{
    MissionAccess::LoadMissionOrder();
    MissionAccess::Load();
    if (m_bPlayerWon)
        MissionAccess::UnlockNextMission();
    if (m_bMessageBox)
    {
        LANGUAGE()->SetFolder(u"messagebox");
        GUIMANAGER()->ShowMessageBox(m_bPlayerWon ? u"captionmissionwon" : u"captionmissionlost",
                                     m_bPlayerWon ? u"textmissionwon" : u"textmissionlost", kEndNoButton,
                                     kEndOkButton, kEndNoButton);
    }
    WString next;
    MissionAccess::GetNextMission(next);
    // Winning the second of five missions leads to the third, while losing it leads to the second
    // again.
    if (next.empty() || !m_bPlayerWon)
        next = MissionAccess::s_sCurrentMission;
    MissionAccess::s_bMissionIsTutorial = false;
    // The next mission has to be chosen before this call, as it is taken from the data of
    // MissionAccess.
    MissionAccess::ClearAll();

    UserManager* users = USERMANAGER();
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    // Stays the target in free play or without an avatar, and the user is not released here in
    // those cases.
    String state = "mainmenu";
    if (avatar && !MissionAccess::s_bIsFreePlay)
    {
        // The avatar's folder and name are handed over before the user is released.
        QuestsHost::Get()->SetNewGameAvatar(avatar->GetFolder(), avatar->GetName(), next);
        users->ReleaseUser();
        state = "newgame";
    }
    QuestsHost::Get()->SetStateAndLocation(state, WString());
    return false;
}
