/*
 * Starts a new game from the parameters of a quest command. Execute first writes the shared
 * mission state, then picks the home airport, has the host start the game there and last sets the
 * random-quest switch. The mission state is static, so it outlasts the command and is visible to
 * the rest of the program.
 */
#include "game/quests/SystemStartGame.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/MissionAccess.h"
#include "game/quests/AppQuestSystem.h"
#include "game/quests/QuestCommandTags.h"
#include "game/quests/QuestsHost.h"
#include "game/users/UserManager.h"

SystemStartGame::SystemStartGame() : Command(kCmdSystemStartGame) {}

bool SystemStartGame::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("homeport", &m_sHomePort))
        return QuestCommandFailed(u"SystemStartGame", __LINE__, u"SystemStartGame - Could not load homeport parameter");
    if (!reader.Read("mission", &m_bMission))
        return QuestCommandFailed(u"SystemStartGame", __LINE__, u"SystemStartGame - Could not load mission parameter");
    // These six reads may fail without ending the load; a flag whose key is missing keeps the
    // default from its declaration.
    reader.Read("initairplanesandstaff", &m_bInitAirplanesAndStaff, true);
    reader.Read("initroutes", &m_bInitRoutes, true);
    reader.Read("initmarket", &m_bInitMarket, true);
    reader.Read("tutorial", &m_bTutorial, true);
    reader.Read("nodaychange", &m_bNoDayChange, true);
    reader.Read("generaterandomquests", &m_bGenerateRandomQuests, true);
    String text;
    if (!reader.Read("quest", &text))
        return QuestCommandFailed(u"SystemStartGame", __LINE__, u"SystemStartGame - Could not load quest parameter");
    m_sQuest = ToWide(text);
    if (!reader.Read("meeting", &text))
        return QuestCommandFailed(u"SystemStartGame", __LINE__, u"SystemStartGame - Could not load meeting parameter");
    m_sMeeting = ToWide(text);
    return true;
}

bool SystemStartGame::Execute()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // Must come before the static mission values are written, or a refused start would still alter
    // them.
    if (!avatar)
        return false;
    MissionAccess::s_bMissionStarted = false;
    MissionAccess::s_sCurrentBriefing = m_sMeeting;
    MissionAccess::s_bMissionIsTutorial = m_bTutorial;
    MissionAccess::SetNoDayChange(m_bNoDayChange);
    // Free play is the exact opposite of the "mission" parameter, so one flag decides both this
    // and the source of the airport below.
    MissionAccess::s_bIsFreePlay = !m_bMission;

    // In free play the loaded "homeport" is ignored, although its key must be there. With
    // "mission" false and another airport selected in the window, the game starts at the selected
    // one.
    const String homePort = m_bMission ? m_sHomePort : ToNarrow(GUIFREEPLAYSELECTION()->GetSelectedPort());
    ErrorAt(u"SystemStartGame", __LINE__)->ConsoleFormat(u"Start game at #", ToWide(homePort));
    QuestsHost::Get()->StartNewGame(homePort, m_bInitAirplanesAndStaff, m_bInitRoutes);
    APPQUESTSYSTEM()->SetGenerateRandomQuests(m_bGenerateRandomQuests);
    return true;
}
