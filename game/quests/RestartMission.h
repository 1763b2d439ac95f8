#pragma once
// The quest command "restartmission": the player chooses between the main menu and the same
// level again, started afresh from its start file with the current location's settings.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class RestartMission : public Command
{
public:
    RestartMission();

    // True whatever the answer; a level in neither list is recorded and stays.
    bool Execute() override;
    // "text" and "caption" are required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sText;
    WString m_sCaption;
    WString m_sTextFolder = u"quest";
};
