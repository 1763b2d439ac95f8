#pragma once
// The staff's controller. So far the lookups the rooms need: a player's staff member of a
// kind, and the crew the player's airplanes lack.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class StaffAIController
{
public:
    // The first STAFF object (by id) of that player whose KIND is kind; empty when none.
    static GameObjectPtr FindStaff(int32 playerNumber, const String& kind);
};

// Over player 0's airplanes, the pilots and stewards missing to MINNUMPILOT and
// MINNUMSTEWARD (summed where positive); true when either sum is not 0.
bool CountMissingCrew(int32& missingPilots, int32& missingStewards);
