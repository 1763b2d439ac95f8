#pragma once
// Always fulfilled, whatever its file says: a quest of commands only, run at its start
// and at its end at once.
#include "base/QuestSystem/Objective.h"

class ExecuteCommands : public Objective
{
public:
    ExecuteCommands();

    bool IsFulfilled() override;
    // It takes no events.
    bool Check(const Objective& event) override;
};
