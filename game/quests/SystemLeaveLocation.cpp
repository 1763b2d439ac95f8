/*
 * Hands the move to the shared TestImpl instance, so the command itself keeps no parameters.
 */
#include "game/quests/SystemLeaveLocation.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/devtools/TestImpl.h"

SystemLeaveLocation::SystemLeaveLocation() : Command(kCmdSystemLeaveLocation) {}

bool SystemLeaveLocation::Execute()
{
    TestImpl::Instance()->LeaveLocation();
    return true;
}
