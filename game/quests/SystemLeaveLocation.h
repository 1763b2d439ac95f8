#pragma once
// The quest command "leavelocation": the player leaves the current location for the exit the
// location map gives it, when that exit's level file exists.
#include "base/QuestSystem/Command.h"

class SystemLeaveLocation : public Command
{
public:
    SystemLeaveLocation();

    // Always true, whether or not the location was left.
    bool Execute() override;
};
