#pragma once
// The quest command "nextmission": the level just played is marked completed, then the player
// may go on to the next mission, back to the home level, or stay, as the two button flags
// allow. Before another level starts the game offers to save.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class NextMission : public Command
{
public:
    NextMission();

    // False when the chosen level is not a listed, unlocked mission (recorded); else true.
    bool Execute() override;
    // Every key is required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sText;
    WString m_sCaption;
    String m_sName;
    String m_sHomePark;
    bool m_bNextMissionButton = false;
    bool m_bHomeParkButton = false;
    WString m_sTextFolder = u"quest";
};
