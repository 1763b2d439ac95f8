/*
 * Reports itself fulfilled on every poll, with no state or event involved.
 */
#include "game/objectives/ExecuteCommands.h"

#include "base/QuestSystem/QuestCodes.h"

ExecuteCommands::ExecuteCommands() : Objective(kObjExecuteCommands) {}

bool ExecuteCommands::IsFulfilled()
{
    return true;
}

bool ExecuteCommands::Check(const Objective& /*event*/)
{
    return false;
}
