#pragma once
// The airlines' finances, checked every four game hours for each airline alike: the credit
// limit is renewed, a computer airline borrows when its deposit is used up and repays what
// it can spare, a used-up deposit makes an airline insolvent, and one that stays insolvent
// for a game day goes bankrupt at the next check after the working day's end. The state
// lives on the airline's avatar (INSOLVENT, INSOLVENTTIME, BANKRUPT, BANKRUPTTIME).
#include "base/utils/Types.h"

class GameObjectPtr;

class PlayerController
{
public:
    // The check for one airline at that game hour; nothing for a missing avatar.
    static void UpdateFinances(const GameObjectPtr& player, uint32 hour);
    // The flags; false for a missing avatar or variable.
    static bool IsBankrupt(const GameObjectPtr& player);
    static bool IsInsolvent(const GameObjectPtr& player);
};
