#pragma once
// The quest command "startgame": a new game for the current user. It sets the mission
// parameters (briefing, tutorial, day change, free play), prepares every airline through the
// user manager's new game at the home airport (in free play the selection window's airport
// and deposit) and sets the hourly random-quest switch. The state change is the quest's next
// command's. The console records "Start game at #" with the home airport.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemStartGame : public Command
{
public:
    SystemStartGame();

    // False without a current avatar; nothing changes then.
    bool Execute() override;
    // "homeport", "mission", "quest" and "meeting" are required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    String m_sHomePort;
    bool m_bMission = false;
    bool m_bInitAirplanesAndStaff = false;
    bool m_bInitRoutes = false;
    // Read and kept; the new game fills the markets through its own commands.
    bool m_bInitMarket = true;
    bool m_bTutorial = false;
    bool m_bNoDayChange = false;
    bool m_bGenerateRandomQuests = true;
    // Read and kept, not used.
    WString m_sQuest;
    WString m_sMeeting;
};
