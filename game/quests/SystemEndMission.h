#pragma once
// The quest command "endmission": the running mission ends, won or lost. A won mission opens
// the next one of the campaign in the user's access file; the player may be told in a box.
// A campaign goes on through "newgame" with the next mission (the same one when it was lost
// or was the last), free play returns to the main menu.
#include "base/QuestSystem/Command.h"

class SystemEndMission : public Command
{
public:
    SystemEndMission();

    // Always false: the state changes.
    bool Execute() override;
    // Both keys optional.
    bool LoadParameters(XMLFile& reader) override;

    bool m_bPlayerWon = true;
    bool m_bMessageBox = false;
};
