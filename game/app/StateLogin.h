#pragma once
// The online mode's login over the main menu's location.
#include "game/app/LocationState.h"

class StateLogin : public LocationState
{
public:
    StateLogin() : LocationState("login", u"mainmenu") {}
    int32 GetEnterSteps() override { return 1; }
};
