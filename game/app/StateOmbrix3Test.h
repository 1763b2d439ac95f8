#pragma once
// Loads a level by file name and behaves like an in-game location.
#include "game/app/LocationState.h"

class StateOmbrix3Test : public LocationState
{
public:
    StateOmbrix3Test() : LocationState("ombrix3test", u"") {}
};
