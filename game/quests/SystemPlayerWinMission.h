#pragma once
// The quest command "playerwinmission": the player's mission objective checks itself. The
// first objective of the user's mission quest of "playernumber" goes to the quest system as an
// objective event, so every objective of its type compares against it.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemPlayerWinMission : public Command
{
public:
    SystemPlayerWinMission();

    // Always true; nothing is sent without the objective.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;

    int32 m_iPlayerNumber = 0;
};
