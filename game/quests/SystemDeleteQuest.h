#pragma once
// The quest command "systemdeletequest": the current user loses the last quest of a name in
// its list, which also leaves the quest system.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemDeleteQuest : public Command
{
public:
    SystemDeleteQuest();

    bool Execute() override;
    // "questname" is required; nothing is saved, as quests are made again from their files.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sQuestName;
};
