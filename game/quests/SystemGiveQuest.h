#pragma once
// The quest command "systemgivequest": the current user gets the quest of a folder and name
// from its file; with "assignlocation" the quest belongs to the current location (none outside
// a location state). A quest of the folder "mission" is one the mission needs: when it cannot
// be loaded the game is given up for the main menu.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemGiveQuest : public Command
{
public:
    SystemGiveQuest();

    bool Execute() override;
    // "questname" is required, a missing "folder" is recorded and loading goes on.
    bool LoadParameters(XMLFile& reader) override;
    // "questname" only.
    bool SaveParameters(XMLFile& writer) const override;

    WString m_sQuestName;
    WString m_sFolder;
    bool m_bAssignLocation = false;
};
