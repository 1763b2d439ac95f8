#pragma once
// The choice of the player's avatar and mission before a game starts, over the location "avatar".
#include "game/app/LocationState.h"

class StateNewGame : public LocationState
{
public:
    StateNewGame() : LocationState("newgame", u"avatar") {}
    int32 GetEnterSteps() override { return 1; }
    bool IsParentSelectable(const GameObjectPtr& /*object*/) override { return false; }
};
